#include "core/folderchoice.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/levelcopies.h"
#include "core/settings.h"
#include "levelfile/atomicwrite.h"

#ifndef VARDELO_SHIPPED_RELATIVE
#define VARDELO_SHIPPED_RELATIVE "../share/vardelo"
#endif

namespace vardelo {

std::filesystem::path installedshipped(const std::filesystem::path& programfolder) {
  return (programfolder / VARDELO_SHIPPED_RELATIVE).lexically_normal();
}

bool holdsshippeddata(const std::filesystem::path& folder) {
  // The English variant of the first level is shipped and never written.
  std::error_code ec;
  return !folder.empty() && std::filesystem::is_regular_file(folder / "levels" / "1e.level", ec);
}

bool canwrite(const std::filesystem::path& folder) {
  std::error_code ec;
  return std::filesystem::is_directory(folder, ec) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::filesystem::path runningprogramfolder() {
  std::error_code ec;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : program.parent_path();
}

std::filesystem::path xdguserfolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / "vardelo";
  std::string home;
  if (const char* h = std::getenv("HOME"); h && *h) {
    home = h;
  } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
    home = pw->pw_dir;
  }
  if (home.empty()) return {};
  return std::filesystem::path(home) / ".local" / "share" / "vardelo";
}

DataFolder choosefolders(const std::filesystem::path& programfolder,
                         const std::filesystem::path& userfolder,
                         const std::function<bool(const std::filesystem::path&)>& writable) {
  if (holdsshippeddata(programfolder)) {
    if (writable(programfolder)) return DataFolder(programfolder);
    return DataFolder(userfolder, programfolder);
  }
  const auto installed = installedshipped(programfolder);
  if (holdsshippeddata(installed)) return DataFolder(userfolder, installed);
  return DataFolder(programfolder);
}

bool copyfilebytes(const std::filesystem::path& from, const std::filesystem::path& to,
                   std::string& error) {
  // The shipped files are levels of a few kilobytes; anything far beyond
  // that is not one of them.
  constexpr std::uintmax_t kLargest = 16u << 20;
  std::error_code ec;
  const auto size = std::filesystem::file_size(from, ec);
  if (ec || size > kLargest) {
    error = ec ? ec.message() : "too large";
    return false;
  }
  std::ifstream in(from, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    error = "can't read " + from.string();
    return false;
  }
  return levelfile::writefileatomic(to, bytes, error);
}

std::string preparefolder(const DataFolder& files, std::vector<std::string>* notes) {
  if (files.root.empty()) return "no folder for the game's files (no home folder)";
  std::error_code ec;
  for (const auto& folder : {files.root, files.players(), files.custom()}) {
    std::filesystem::create_directories(folder, ec);
    if (ec) return "can't make the folder " + folder.string() + ": " + ec.message();
  }
  if (!canwrite(files.root)) return "can't write into the folder " + files.root.string();
  const auto settings = readsettings(files);
  const char* suffix = !settings || settings->language ? "e" : "f";
  std::vector<std::string> told;
  std::string problem = refreshlevelcopies(files, suffix, told);
  if (notes) notes->insert(notes->end(), told.begin(), told.end());
  return problem;
}

}  // namespace vardelo
