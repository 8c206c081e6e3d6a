// vardelo-cli collection FILE: the maps of an XSB collection; and the level
// that "FILE --level N" names for the commands that play or solve one.
#include <algorithm>
#include <cctype>
#include <iostream>

#include "commands.h"
#include "numbers.h"
#include "core/lurd.h"
#include "levelfile/levelwriter.h"
#include "levelfile/textlines.h"
#include "levelfile/xsbcollection.h"

namespace cli {
namespace {

bool collectionname(const std::string& file) {
  std::string ext = std::filesystem::path(file).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".xsb" || ext == ".sok" || ext == ".txt";
}

}  // namespace

// The highest level number a collection is searched for.
constexpr uint64_t kMostLevel = 1000000;

bool takelevel(Args& args, int& number) {
  number = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--level") continue;
    uint64_t n = 0;
    if (number != 0 || i + 1 >= args.size() || !parsecount(args[i + 1], n) || n < 1 ||
        n > kMostLevel) {
      std::cerr << "--level takes a level number from 1 to " << kMostLevel << ", once\n";
      return false;
    }
    number = static_cast<int>(n);
    args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
    --i;
  }
  return true;
}

std::optional<std::string> collectionlevelfile(const std::string& file, int number,
                                     const std::filesystem::path& scratch) {
  if (number == 0 && !collectionname(file)) return file;
  std::string error;
  const auto c = levelfile::opencollection(file, error);
  if (!c) {
    std::cerr << levelfile::printable(error) << "\n";
    return std::nullopt;
  }
  const int count = static_cast<int>(c->levels.size());
  if (number == 0 && count > 1) {
    std::cerr << file << ": the file holds " << count << " levels: choose one with --level N\n";
    return std::nullopt;
  }
  if (number == 0) number = 1;
  if (number > count) {
    std::cerr << file << ": the file holds " << count << " level" << (count == 1 ? "" : "s")
              << ", not a level " << number << "\n";
    return std::nullopt;
  }
  const auto& entry = c->levels[static_cast<size_t>(number - 1)];
  auto rows = levelfile::readmap(file, entry, error);
  std::optional<levelfile::LevelData> level;
  if (rows) level = levelfile::xsblevel(*rows, levelfile::collectionlabel(entry, number), error);
  const auto out = scratch / "collection.level";
  if (level && !levelfile::writelevel(out, *level, levelfile::HighScoreRecord{}, error)) level.reset();
  if (!level) {
    std::cerr << file << ": level " << number << ": " << levelfile::printable(error) << "\n";
    return std::nullopt;
  }
  return out.string();
}

std::string fromlurd(const std::string& keys, bool lurd) {
  if (!vardelo::islurd(keys)) return keys;
  if (!lurd && keys.find_first_of("LURD") == std::string::npos) return keys;
  std::string arrows;
  for (char c : keys)
    if (std::isalpha(static_cast<unsigned char>(c))) arrows += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return arrows;
}

int collectioncommand(const Args& args) {
  if (args.size() != 1) {
    std::cerr << "usage: vardelo-cli collection FILE\n";
    return 2;
  }
  std::string error;
  const auto c = levelfile::opencollection(args[0], error);
  if (!c) {
    std::cerr << levelfile::printable(error) << "\n";
    return 1;
  }
  std::cout << "levels: " << c->levels.size() << (c->cut ? " (more left out)" : "") << "\n";
  int n = 0;
  for (const auto& l : c->levels) {
    ++n;
    // Titles come from the file: no control character reaches the terminal.
    std::cout << n << ": " << levelfile::printable(levelfile::collectionlabel(l, n)) << " ("
              << l.width << " x " << l.height << ", " << l.boxes << (l.boxes == 1 ? " box" : " boxes")
              << (l.toolarge() ? ", too large" : "") << ")\n";
  }
  return 0;
}

}  // namespace cli
