// The collection reader: never a crash, never more than the limits allow,
// every map either read within the board or refused with a reason, and a
// read map makes a level within the capacities or is refused with one.
#include <sstream>

#include "levelfile/board.h"
#include "levelfile/levelwriter.h"
#include "levelfile/xsbcollection.h"
#include "tests/fuzz/fuzzcheck.h"

using namespace levelfile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(fuzzcheck::text(data, size));
  CollectionLimits limits;
  limits.maxlevels = 50;
  std::istringstream in(text);
  std::string error;
  const auto c = indexcollection(in, error, limits);
  FUZZ_CHECK(c, error);
  FUZZ_CHECK(c->levels.size() <= limits.maxlevels, "more maps than the limit");
  for (size_t i = 0; i < c->levels.size(); ++i) {
    const CollectionLevel& l = c->levels[i];
    FUZZ_CHECK(l.title.size() <= kMaxNameBytes && l.author.size() <= kMaxNameBytes, "a long name kept");
    FUZZ_CHECK(l.offset + l.length <= size, "a map beyond the end of the file");
    FUZZ_CHECK(!collectionlabel(l, static_cast<int>(i + 1)).empty(), "a map without a label");
    error.clear();
    const auto rows = readmap(in, l, error);
    FUZZ_CHECK(rows || !error.empty(), "a map refused without a reason");
    if (!rows) {
      FUZZ_CHECK(l.toolarge(), "a map of the index that cannot be read: " + error);
      continue;
    }
    FUZZ_CHECK(static_cast<int>(rows->size()) <= board::rows, "a map taller than the board");
    for (const auto& r : *rows) FUZZ_CHECK(static_cast<int>(r.size()) <= board::columns, "a row wider than the board");
    const auto level = xsblevel(*rows, l.title, error);
    if (!level) {
      FUZZ_CHECK(!error.empty(), "a level refused without a reason");
      continue;
    }
    FUZZ_CHECK(level->walls.size() <= Capacity::walls && level->boxes.size() <= Capacity::boxes &&
                   level->boxplaces.size() <= Capacity::boxplaces,
               "a level beyond a capacity");
    FUZZ_CHECK(unstorable(*level, HighScoreRecord{}).empty(), unstorable(*level, HighScoreRecord{}));
    FUZZ_CHECK(mapkey(xsbrows(*level)) == mapkey(*rows), "the level's rows are not the map's");
  }
  return 0;
}
