// Collection levels kept by the key of their map: written once, their
// records and best solutions kept as a custom level's, the next map of the
// collection following a solved one.
#include "tests/core/harness.h"

#include "core/collectionlevels.h"
#include "levelfile/xsbcollection.h"

namespace {

class CollectionGame : public GameTest {
 protected:
  void load(const std::string& name) {
    game->choosebrowsed(name, 0);
    game->state.moverecord.clear();
    game->loadlevel(name);
    view.deliverposted(*game);
  }
  const std::vector<std::string> kFirst = {"#####", "#@$.#", "#####"};
  const std::vector<std::string> kSecond = {"######", "#@$ .#", "######"};
};

TEST_F(CollectionGame, RecordsFollowTheMapAndTheNextMapFollowsASolve) {
  std::string error;
  const auto first = vardelo::keepcollectionlevel(game->files, kFirst, "First map", error);
  const auto second = vardelo::keepcollectionlevel(game->files, kSecond, "Second", error);
  ASSERT_TRUE(first && second) << error;
  const std::string key = levelfile::mapkey(kFirst);
  EXPECT_EQ(*first, "collections/" + key);
  auto result = vardelo::collectionresult(game->files, key);
  EXPECT_TRUE(result.tried);
  EXPECT_FALSE(result.solved);
  EXPECT_FALSE(vardelo::collectionresult(game->files, "0123456789abcdef").tried);

  game->followon = [&](const std::string& solved) { return solved == *first ? *second : ""; };
  load(*first);
  EXPECT_EQ(game->level.exitcount, 0);
  send("r");  // the one push solves it
  EXPECT_EQ(game->loadedname, *second);  // the collection goes on
  EXPECT_EQ(game->state.levelno, vardelo::kCustomLevel);
  result = vardelo::collectionresult(game->files, key);
  EXPECT_TRUE(result.solved);
  EXPECT_EQ(result.holder, "Tester");
  EXPECT_EQ(result.score, 6);
  EXPECT_EQ(result.moves, 1);
  EXPECT_EQ(result.pushes, 1);

  // The same map under another title, from another file: the same level,
  // its record untouched.
  const auto again = vardelo::keepcollectionlevel(game->files, kFirst, "Renamed", error);
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, *first);
  EXPECT_EQ(vardelo::collectionresult(game->files, key).score, 6);

  // Without a follow-on the game goes on with the numbered levels, as after
  // a custom level, and an equal score keeps the record.
  game->followon = nullptr;
  load(*first);
  send("lr");
  EXPECT_EQ(game->loadedname.rfind("collections/", 0), std::string::npos) << game->loadedname;
  EXPECT_EQ(vardelo::collectionresult(game->files, key).score, 6);

  // A map that makes no level is refused with the reason.
  EXPECT_FALSE(vardelo::keepcollectionlevel(game->files, {"####", "#$.#", "####"}, "x", error));
  EXPECT_NE(error.find("no player"), std::string::npos) << error;
}

}  // namespace
