#pragma once
// Which folders a program uses. The shipped data lies in the program's own
// folder when that holds it (the assembled play/ folder), else in the
// installed data folder found relative to the program (share/vardelo beside
// bin/), so a moved installation still finds it. What the programs write
// goes to the program's folder when it holds the shipped data and can be
// written, else to the user's own data folder.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/datafolder.h"

namespace vardelo {

// The installed data folder relative to the folder of the programs.
std::filesystem::path installedshipped(const std::filesystem::path& programfolder);

// Whether `folder` holds the shipped data (the levels with their variants).
bool holdsshippeddata(const std::filesystem::path& folder);

// Whether this process may create files in the existing folder `folder`.
bool canwrite(const std::filesystem::path& folder);

// The folder of the running program (Qt-free programs; the windowed ones
// ask QCoreApplication). Empty when it cannot be found.
std::filesystem::path runningprogramfolder();

// The user's data folder by the XDG rule: "$XDG_DATA_HOME/vardelo" when that
// variable holds an absolute path, else "$HOME/.local/share/vardelo" (the
// home from the password database when HOME is empty). Empty when there is
// no home at all. The windowed programs ask Qt's standard paths, which
// follow the same rule.
std::filesystem::path xdguserfolder();

// The folders of a program that lies in `programfolder`. `userfolder` is
// the written folder whenever the program's folder is not; `writable` says
// whether a folder can be written (replaceable for tests). When no shipped
// data is found anywhere, both are the program's folder as before.
DataFolder choosefolders(const std::filesystem::path& programfolder,
                         const std::filesystem::path& userfolder,
                         const std::function<bool(const std::filesystem::path&)>& writable = canwrite);

// Copies the bytes of `from` over `to` in one step. The copy gets the
// permissions of a new file, never the source's: a shipped file may be
// read-only and its copy is written again at the next language switch.
bool copyfilebytes(const std::filesystem::path& from, const std::filesystem::path& to,
                   std::string& error);

// Makes the written folder ready for a game: the folder itself, players/,
// levels/custom/ and the playable copies of the two-language levels in the
// language of start.dat (English while there is none; a new start.dat copies
// its own language over them), made when missing and brought up to date as
// core/levelcopies.h says; what the user should hear about goes to `notes`.
// Returns "" or what failed, naming the folder.
std::string preparefolder(const DataFolder& files, std::vector<std::string>* notes = nullptr);

}  // namespace vardelo
