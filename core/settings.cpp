// "start.dat": the three toggles and the reserved value.
#include <limits>
#include <system_error>

#include "core/settings.h"
#include "core/levelcopies.h"
#include "core/gamefile.h"
#include "levelfile/numberstyle.h"

namespace vardelo {

using gamefile::load;
using gamefile::wholefield;
using gamefile::write;

std::optional<Settings> readsettings(const DataFolder& files, levelfile::FileError* error) {
  const auto path = files.startdat();
  auto lines = load(path, error);
  if (!lines) return std::nullopt;
  return parsesettings(*lines, path, error);
}

std::optional<Settings> parsesettings(const levelfile::TextLines& lines,
                                      const std::filesystem::path& path,
                                      levelfile::FileError* error) {
  if (lines.count() < 4) return gamefile::tooshort(lines, 4, path, error);
  int values[4];
  for (size_t i = 0; i < 4; ++i) {
    auto v = wholefield(lines, i, std::numeric_limits<int32_t>::min(),
                        std::numeric_limits<int32_t>::max(), path, error);
    if (!v) return std::nullopt;
    values[i] = static_cast<int>(*v);
  }
  return Settings{values[0] != 0, values[1] != 0, values[2] != 0, values[3]};
}

std::vector<std::string> settingslines(const Settings& s) {
  return {std::to_string(s.grid ? 1 : 0), std::to_string(s.fx ? 1 : 0),
          std::to_string(s.language ? 1 : 0), std::to_string(s.reserved)};
}

bool writesettings(const DataFolder& files, const Settings& s) {
  return write(files.startdat(), settingslines(s));
}

void setlanguagefiles(const DataFolder& files, bool english) {
  replacelevelcopies(files, english ? "e" : "f");
}

Settings createsettings(const DataFolder& files, const std::string& nativelanguage) {
  Settings s;
  s.grid = 0;
  s.fx = 1;
  const bool finnish = nativelanguage == "suomi";
  setlanguagefiles(files, !finnish);
  s.language = finnish ? 0 : 1;
  s.reserved = 1;
  writesettings(files, s);
  return s;
}

}  // namespace vardelo
