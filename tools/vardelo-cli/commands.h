#pragma once
// One function per command of vardelo-cli; each gets the arguments after the
// command's name and returns the exit status: 0 success, 1 a bad file,
// 2 a usage error (the usage line printed), others as the command says.
#include <filesystem>
#include <optional>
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

// Takes "--level N" out of the arguments, wherever it stands; N is 0 when
// it is not given. False (the reason printed) for a bad or repeated N.
bool takelevel(Args& args, int& number);
// The level file that FILE and N name: FILE itself for a level file, or
// map N of a collection (FILE.xsb, .sok or .txt; N may be left out when it
// holds one map) written as a level into `scratch`. Nothing when there is
// no such level, the reason printed to standard error.
std::optional<std::string> collectionlevelfile(const std::string& file, int number,
                                               const std::filesystem::path& scratch);
// KEYS as LURD text (l u r d, upper case for pushes) made into the arrow
// keys of KEYS: when `lurd` is asked for, or when the text holds nothing but
// those letters and one of them is upper case (so an R among arrows alone
// is a push to the right, not Retry). KEYS unchanged otherwise.
std::string fromlurd(const std::string& keys, bool lurd);

int checkcommand(const Args& args);
int rewritecommand(const Args& args);
int playcommand(const Args& args);
int solvecommand(const Args& args);   // solvecommand.cpp
int importcommand(const Args& args);  // importcommand.cpp
int hintcommand(const Args& args);    // hintcommand.cpp
int gamecommand(const Args& args);    // gamecommand.cpp
int folderscommand(const Args& args); // gamecommand.cpp
int collectioncommand(const Args& args);  // collectioncommand.cpp

}  // namespace cli
