// A key made from a stored position's key by moving a box bit and setting
// the player is the key of the position so made: the table finds the one
// it stored, on a plain level and on one with water, holes and buttons.
#include <gtest/gtest.h>

#include "solver/board.h"
#include "solver/statetable.h"
#include "tests/support/asciilevel.h"

namespace {

using solver::kStep;

void checkkeys(const std::vector<std::string>& picture, const testlevel::Options& options) {
  std::string why;
  const auto board = solver::makeboard(testlevel::inpixels(testlevel::frompicture(picture, options)), why);
  ASSERT_TRUE(board) << why;
  const solver::Board& b = *board;
  solver::Budget budget(size_t{1} << 20);
  solver::StateTable table(b, 1000, budget, 0);
  const solver::Position start = b.start;
  const auto [inserted, fresh] = table.insert(start);
  const auto root = inserted;
  ASSERT_TRUE(fresh);
  int made = 0;
  start.boxes.each([&](int box) {
    for (int d : kStep) {
      const int to = box + d;
      if (!b.boxable[to] || start.boxes.test(to)) continue;
      std::vector<uint8_t> key(table.key(root), table.key(root) + table.keybytes());
      for (int cell : {box, to}) {
        const int i = table.boxbit(cell);
        key[i >> 3] ^= static_cast<uint8_t>(1u << (i & 7));
      }
      solver::StateTable::setplayer(key.data(), box);
      const auto [id, added] = table.insertkey(key.data());
      ASSERT_TRUE(added);
      solver::Position q = start;
      q.boxes.clear(box);
      q.boxes.set(to);
      q.player = static_cast<uint16_t>(box);
      EXPECT_EQ(table.insert(q), std::make_pair(id, false));
      EXPECT_EQ(table.at(id).boxes.w, q.boxes.w);
      EXPECT_EQ(table.at(id).player, box);
      ++made;
    }
  });
  EXPECT_GT(made, 2);
}

TEST(StateTable, KeysMadeFromAStoredKeyFindThePosition) {
  checkkeys({"#########",
             "#@ $  . #",
             "#  $$ ..#",
             "#   E   #",
             "#########"},
            {});
  testlevel::Options special = testlevel::doors({{7, 3}});
  special.holestofill = 1;
  checkkeys({"##########",
             "#@ $ ~ ..#",
             "# $$ o  B#",
             "# $E   D.#",
             "##########"},
            special);
}

}  // namespace
