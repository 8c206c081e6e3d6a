#include "core/levelcopies.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <system_error>

#include "core/bilingual.h"
#include "core/folderchoice.h"
#include "levelfile/atomicwrite.h"

namespace vardelo {
namespace {

// What a copy held when it was made, and the fingerprint of the shipped
// level the user was last told about (empty for none).
struct CopyNote {
  std::string copied;
  std::string told;
  bool operator==(const CopyNote&) const = default;
};
using CopyNotes = std::map<int, CopyNote>;

std::filesystem::path notesfile(const DataFolder& files) { return files.levels() / "copies.dat"; }

bool ishex(const std::string& s) {
  if (s.size() != 16) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// One line a copy: "N,COPIED,TOLD". Lines that are not of that form (a
// damaged or foreign file) are left out, as if the copy had no note.
CopyNotes readnotes(const DataFolder& files) {
  CopyNotes notes;
  std::ifstream in(notesfile(files), std::ios::binary);
  std::string line;
  for (int lines = 0; lines < 64 && std::getline(in, line); ++lines) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::stringstream fields(line);
    std::string number, copied, told;
    if (!std::getline(fields, number, ',') || !std::getline(fields, copied, ',')) continue;
    std::getline(fields, told);
    if (number.empty() || number.size() > 3 || number.find_first_not_of("0123456789") != std::string::npos)
      continue;
    const int n = std::stoi(number);
    if (!isbilingual(n) || !ishex(copied) || !(told.empty() || ishex(told))) continue;
    notes[n] = {copied, told};
  }
  return notes;
}

bool writenotes(const DataFolder& files, const CopyNotes& notes) {
  std::string text;
  for (const auto& [n, note] : notes) text += std::to_string(n) + "," + note.copied + "," + note.told + "\r\n";
  std::string why;
  return levelfile::writefileatomic(notesfile(files), text, why);
}

std::string levelname(int n) { return std::to_string(n); }

}  // namespace

std::string filefingerprint(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "";
  std::uint64_t hash = 14695981039346656037ull;
  for (std::istreambuf_iterator<char> it(in), end; it != end; ++it) {
    hash ^= static_cast<unsigned char>(*it);
    hash *= 1099511628211ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

std::string refreshlevelcopies(const DataFolder& files, const char* suffix,
                               std::vector<std::string>& notes) {
  CopyNotes copies = readnotes(files);
  const CopyNotes before = copies;
  const char* other = std::string(suffix) == "e" ? "f" : "e";
  for (int n : kBilingualLevels) {
    const auto copy = files.levelfile(levelname(n));
    const auto source = files.levelfile(levelname(n) + suffix);
    const std::string shipped = filefingerprint(source);
    const std::string held = filefingerprint(copy);
    std::error_code ec;
    const bool exists = std::filesystem::exists(copy, ec);
    const auto note = copies.find(n);
    bool replace = !exists;
    if (exists && note == copies.end()) {
      // No note: a copy made before notes were kept.
      if (held == shipped || held == filefingerprint(files.levelfile(levelname(n) + other)))
        copies[n] = {held, ""};
      else
        replace = true;
    } else if (exists && held == shipped) {
      note->second = {held, ""};
    } else if (exists) {
      if (held == note->second.copied) {
        replace = true;  // untouched since copied; the shipped level is newer
      } else if (shipped != note->second.copied && note->second.told != shipped) {
        notes.push_back("kept your changed " + copy.string() + "; the shipped level " + levelname(n) +
                        " has changed since it was copied (remove yours to get the new one)");
        note->second.told = shipped;
      }
    }
    if (!replace) continue;
    std::string why;
    if (!copyfilebytes(source, copy, why))
      return "can't copy level " + levelname(n) + " into " + copy.parent_path().string() + ": " + why;
    copies[n] = {filefingerprint(copy), ""};
  }
  if (copies != before) writenotes(files, copies);
  return "";
}

void replacelevelcopies(const DataFolder& files, const char* suffix) {
  CopyNotes copies = readnotes(files);
  for (int n : kBilingualLevels) {
    // Copied whole or not at all: a game killed here keeps a playable level.
    std::string why;
    const auto copy = files.levelfile(levelname(n));
    if (copyfilebytes(files.levelfile(levelname(n) + suffix), copy, why))
      copies[n] = {filefingerprint(copy), ""};
  }
  writenotes(files, copies);
}

}  // namespace vardelo
