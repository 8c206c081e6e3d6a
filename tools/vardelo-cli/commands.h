#pragma once
// One function per command of vardelo-cli; each gets the arguments after the
// command's name and returns the exit status: 0 success, 1 a bad file,
// 2 a usage error (the usage line printed), others as the command says.
#include <string>
#include <vector>

#include "core/headlessgame.h"

namespace cli {

using Args = std::vector<std::string>;

// True when the game can read the level and its record; otherwise the
// error line "FILE:LINE: message" has been printed to standard error.
bool levelreadable(const std::string& path);

// KEYS as play and hint take them: 2 4 6 8 5 digits, u d l r arrows, e
// Enter, z Undo (when it is enabled), R Retry. False with the first other
// character in `bad`.
bool validkeys(const std::string& keys, char& bad);
// Copies FILE into the headless game and loads it for the player "cli";
// false when it cannot, the reason printed to standard error.
bool loadfile(vardelo::HeadlessGame& headless, const std::string& file);
// Plays KEYS up to the key that solves the level: its 1-based position, 0
// when none does.
size_t playkeys(vardelo::HeadlessGame& headless, const std::string& keys);

int checkcommand(const Args& args);
int rewritecommand(const Args& args);
int playcommand(const Args& args);
int solvecommand(const Args& args);   // solvecommand.cpp
int importcommand(const Args& args);  // importcommand.cpp
int hintcommand(const Args& args);    // hintcommand.cpp
int gamecommand(const Args& args);    // gamecommand.cpp
int folderscommand(const Args& args); // gamecommand.cpp

}  // namespace cli
