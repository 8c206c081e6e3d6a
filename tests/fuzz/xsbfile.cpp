// The multi-level XSB file as the editor reads it, a line at a time: the
// first input byte picks the map asked for, the rest is the file. The file
// reader agrees with the reader of whole lines on how many maps there are
// and on the map asked for; it lists at most its share of maps, keeps rows
// of the asked map only and never more of them than a level could hold.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "editor/fieldrules.h"
#include "editor/painting.h"
#include "editor/xsbimport.h"
#include "tests/fuzz/fuzzcheck.h"

namespace {

std::filesystem::path scratch() {
  static const std::filesystem::path p = std::filesystem::temp_directory_path() /
                                         ("fuzz-xsbfile-" + std::to_string(getpid()) + ".xsb");
  return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t asked = data[0] % 8;
  const std::string text(fuzzcheck::text(data + 1, size - 1));
  {
    std::ofstream out(scratch(), std::ios::binary | std::ios::trunc);
    out << text;
  }
  std::string error;
  const auto file = quillmap::readxsbfile(scratch(), error, asked);
  FUZZ_CHECK(file, error);
  FUZZ_CHECK(file->listed.size() <= quillmap::kListedMaps && file->listed.size() <= file->total,
             "more maps listed than the file holds or the list may show");
  FUZZ_CHECK(file->asked.has_value() == (asked >= 1 && asked <= file->total),
             "the asked map kept when absent, or missing when present");
  for (const auto& m : file->listed) {
    FUZZ_CHECK(m.rows.empty(), "a listed map kept its rows");
    FUZZ_CHECK(quillmap::charcount(m.title) <= quillmap::kListedName &&
                   quillmap::charcount(m.author) <= quillmap::kListedName,
               "a listed name longer than the list shows");
  }
  if (file->asked)
    FUZZ_CHECK(file->asked->rows.size() <= static_cast<size_t>(quillmap::board::rows) + 1,
               "more rows kept than a level holds");

  // The reader of whole lines (its lines split as the file reader splits them).
  std::vector<std::string> lines;
  std::string line;
  bool aftercr = false, open = false;
  for (char ch : text) {
    if (ch == '\n' && aftercr) {
      aftercr = false;
      continue;
    }
    aftercr = ch == '\r';
    if (ch == '\n' || ch == '\r') {
      lines.push_back(line);
      line.clear();
      open = false;
      continue;
    }
    open = true;
    line.push_back(ch);
  }
  if (open) lines.push_back(line);
  const auto maps = quillmap::xsbmaps(lines);
  FUZZ_CHECK(maps.size() == file->total, "the two readers count the maps differently");
  if (file->asked) {
    const quillmap::XsbMap& a = *file->asked;
    const quillmap::XsbMap& b = maps[asked - 1];
    FUZZ_CHECK(a.rows == b.rows && a.width == b.width && a.height == b.height &&
                   a.author == b.author && a.hasauthor == b.hasauthor && a.title == b.title,
               "the two readers read the asked map differently");
  }
  return 0;
}
