#pragma once
// Writes replace a file in one step: the bytes go to a temporary file made
// exclusively in the same folder under an unpredictable name, are synced to
// the disk, and the temporary file is renamed over the target; the folder is
// synced last. A failed write reports why, removes the temporary file and
// leaves the old file whole. A folder that cannot be synced once the new file
// is in place does not fail the write: it is told as a warning.
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

#include "levelfile/fileerror.h"

namespace levelfile {

// The system calls a write goes through. Tests swap one of them for a
// failing one to see what a full disk or a failing network share does.
struct WriteCalls {
  int (*open)(const char* path, int flags, mode_t mode);
  ssize_t (*write)(int fd, const void* data, size_t size);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
};
WriteCalls& writecalls();           // the calls in use
const WriteCalls& systemcalls();    // the system's own

// Told when a write is done but the folder could not be synced afterwards, so
// the new file may not survive a power cut: "FILE: warning: ...". Standard
// error unless replaced (tests, a program with a window of its own).
using WriteWarning = void (*)(const std::string& text);
WriteWarning& writewarning();

bool writefileatomic(const std::filesystem::path& path, const std::string& bytes,
                     FileError& error);
// The same for a file that must not exist yet: nothing of that name is ever
// replaced (the error then says "File exists"), even when two writers race.
bool writenewfileatomic(const std::filesystem::path& path, const std::string& bytes,
                        FileError& error);
// The same with the error as one line "FILE: message".
bool writefileatomic(const std::filesystem::path& path, const std::string& bytes,
                     std::string& error);

// The lines in Windows-1252 with CR LF after each.
bool writelinesatomic(const std::filesystem::path& path, const std::vector<std::string>& lines,
                      FileError& error);
bool writelinesatomic(const std::filesystem::path& path, const std::vector<std::string>& lines,
                      std::string& error);
bool writenewlinesatomic(const std::filesystem::path& path, const std::vector<std::string>& lines,
                         FileError& error);

// True for the name of a temporary file of a write (".NAME.tmp-" and 16 hex
// digits). No player, level or solution name has this form, so listings
// skip such names.
bool istempname(const std::string& filename);

// Removes the temporary files left in `folder` by writers that were killed,
// those last changed at least `minage` ago; a writer still at work keeps its
// own. Returns how many were removed.
int removestaletemps(const std::filesystem::path& folder,
                     std::filesystem::file_time_type::duration minage);

}  // namespace levelfile
