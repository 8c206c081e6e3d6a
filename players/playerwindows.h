#pragma once
// The player chooser and the level browser plugged into the game window:
// the start timer and the Player button open the chooser, the Levels
// command opens the browser.
#include <QObject>
#include <memory>

#include "players/collectionbrowser.h"
#include "players/levelbrowser.h"
#include "players/playerchooser.h"
#include "presentation/spritesheet.h"

namespace vardelo {

class GameWindow;

// Owned by the game window and gone with it.
class PlayerWindows : public QObject {
 public:
  explicit PlayerWindows(GameWindow& window);
  ~PlayerWindows() override;
  PlayerChooser& chooser();
  LevelBrowser& browser();
  CollectionBrowser& collections();
  // Opens the collection file in the Collections part (the game window's
  // command line, a file dropped on it); before the first player is chosen,
  // once one is.
  void opencollection(const std::filesystem::path& file);

 private:
  GameWindow& window_;
  SpriteSheet sheet_;
  std::unique_ptr<PlayerChooser> chooser_;
  std::unique_ptr<LevelBrowser> browser_;
  std::unique_ptr<CollectionBrowser> collections_;
  std::filesystem::path pending_;  // a collection to open once a player plays
};

PlayerWindows& attachplayers(GameWindow& window);

}  // namespace vardelo
