#include "players/playerwindows.h"

#include <utility>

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
  window.onfiledropped = [this](const std::filesystem::path& file) { opencollection(file); };
}

CollectionBrowser& PlayerWindows::collections() {
  if (!collections_) {
    collections_ = std::make_unique<CollectionBrowser>(window_);
    browser().oncollections = [this] { collections().open(); };
  }
  return *collections_;
}

void PlayerWindows::opencollection(const std::filesystem::path& file) {
  if (window_.game().state.playername.empty()) {
    pending_ = file;
    return;
  }
  if (!collections().openfile(file)) return;
  window_.setinterval(Timer::clock, 0);
  collections().open();
}

// Made when first opened, so that the game window shows without waiting
// for them.
PlayerChooser& PlayerWindows::chooser() {
  if (!chooser_) {
    chooser_ = std::make_unique<PlayerChooser>(window_, sheet_);
    chooser_->onchosen = [this] {
      if (pending_.empty()) return;
      const auto file = std::exchange(pending_, {});
      opencollection(file);
    };
    sheet_.release("start");  // the chooser keeps its own part of it
  }
  return *chooser_;
}

LevelBrowser& PlayerWindows::browser() {
  if (!browser_) {
    browser_ = std::make_unique<LevelBrowser>(window_, sheet_);
    browser_->oncollections = [this] { collections().open(); };
  }
  return *browser_;
}

PlayerWindows::~PlayerWindows() = default;

PlayerWindows& attachplayers(GameWindow& window) { return *new PlayerWindows(window); }

}  // namespace vardelo
