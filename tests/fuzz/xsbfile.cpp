// A multi-level XSB file as the editor's import reads it: the first input
// byte picks the map asked for and how many maps the list may hold, the
// rest is the file. However short the list, the reading agrees with an
// index of the whole file: the list is the index's first maps, the count is
// the index's, and the map asked for is the index's entry with the rows
// read from it (none for a map the board cannot hold).
#include <sstream>

#include "editor/xsbimport.h"
#include "levelfile/board.h"
#include "levelfile/xsbcollection.h"
#include "tests/fuzz/fuzzcheck.h"

namespace {

bool same(const levelfile::CollectionLevel& a, const levelfile::CollectionLevel& b) {
  return a.title == b.title && a.author == b.author && a.authored == b.authored &&
         a.width == b.width && a.height == b.height && a.boxes == b.boxes &&
         a.offset == b.offset && a.length == b.length && a.check == b.check;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t asked = data[0] % 8, listed = (data[0] >> 3) % 4;
  const std::string text(fuzzcheck::text(data + 1, size - 1));
  std::string error;
  std::istringstream whole(text);
  const auto index = levelfile::indexcollection(whole, error);
  FUZZ_CHECK(index && !index->cut, error);
  const auto& all = index->levels;

  std::istringstream in(text);
  const auto file = quillmap::readxsb(in, error, asked, listed);
  FUZZ_CHECK(file, error);
  FUZZ_CHECK(file->total == all.size(), "the maps counted differently from the index");
  FUZZ_CHECK(file->listed.size() == std::min(listed, all.size()),
             "the list does not hold as many maps as it may");
  for (size_t i = 0; i < file->listed.size(); ++i)
    FUZZ_CHECK(same(file->listed[i], all[i]), "a listed map differs from the index");
  FUZZ_CHECK(file->asked.has_value() == (asked >= 1 && asked <= all.size()),
             "the asked map kept when absent, or missing when present");
  if (!file->asked) return 0;
  const quillmap::XsbMap& map = *file->asked;
  const levelfile::CollectionLevel& entry = all[asked - 1];
  FUZZ_CHECK(same(map.entry, entry), "the asked map differs from the index");
  if (entry.toolarge()) {
    FUZZ_CHECK(map.rows.empty(), "rows kept of a map the board cannot hold");
    return 0;
  }
  const auto rows = levelfile::readmap(whole, entry, error);
  FUZZ_CHECK(rows && map.rows == *rows, "the asked map's rows differ from the index's");
  FUZZ_CHECK(map.rows.size() <= static_cast<size_t>(levelfile::board::rows),
             "more rows kept than a level holds");
  return 0;
}
