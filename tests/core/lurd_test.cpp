// Solutions as LURD letters: read into digits, and written from a play of
// the digits with the pushes in upper case.
#include "tests/core/harness.h"

#include "core/lurd.h"

namespace {

TEST(Lurd, LettersBecomeDigits) {
  EXPECT_EQ(vardelo::lurddigits("lUr D\\r\\n"), std::nullopt);
  EXPECT_EQ(vardelo::lurddigits("lUr D\r\nd"), "48622");
  EXPECT_EQ(vardelo::lurddigits("lurx"), std::nullopt);
  EXPECT_TRUE(vardelo::islurd("RRd"));
  EXPECT_FALSE(vardelo::islurd(" "));
  EXPECT_FALSE(vardelo::islurd("rr5"));
}

class LurdPlay : public GameTest {};

TEST_F(LurdPlay, PushesAreUpperCaseAndWhatHasNoLetterIsRefused) {
  game->runcompletion = false;
  const std::vector<std::string> level = {"#######", "#@$  .#", "#     #", "#######"};
  struct Case {
    std::string digits;
    std::optional<std::string> lurd;
  } cases[] = {
      {"5666", "RRR"},          // the use that loading posts is no step
      {"26684", "drruL"},       // walks, then a push the other way
      {"666666", "RRR"},        // keys after the one that solves are not played
      {"6566", std::nullopt},   // a use later on has no letter
      {"8", std::nullopt},      // a step into a wall moves nothing
  };
  for (const auto& c : cases) {
    custom(level);
    EXPECT_EQ(vardelo::lurdof(*game, view, c.digits), c.lurd) << c.digits;
  }
}

}  // namespace
