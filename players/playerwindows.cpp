#include "players/playerwindows.h"

#include "presentation/gamewindow.h"

namespace vardelo {

PlayerWindows::PlayerWindows(GameWindow& window) : QObject(&window), window_(window) {
  window.onstarttimer = [this] { chooser().open(); };
  window.onplayerbutton = [this, &window] {
    // The click has sounded; the clock stands and the field is drawn once
    // more before the window is disabled.
    window.setinterval(Timer::clock, 0);
    window.screen(1);
    window.setEnabled(false);
    chooser().open();
  };
  window.onshowbrowser = [this, &window] {
    window.setEnabled(false);
    browser().open();
  };
}

// Made when first opened, so that the game window shows without waiting
// for them.
PlayerChooser& PlayerWindows::chooser() {
  if (!chooser_) {
    chooser_ = std::make_unique<PlayerChooser>(window_, sheet_);
    sheet_.release("start");  // the chooser keeps its own part of it
  }
  return *chooser_;
}

LevelBrowser& PlayerWindows::browser() {
  if (!browser_) browser_ = std::make_unique<LevelBrowser>(window_, sheet_);
  return *browser_;
}

PlayerWindows::~PlayerWindows() = default;

PlayerWindows& attachplayers(GameWindow& window) { return *new PlayerWindows(window); }

}  // namespace vardelo
