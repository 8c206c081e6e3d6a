#pragma once
// A GameView that draws nothing and remembers what it was asked: for tests,
// the command-line tool and the solver's proofs. The reveal of `screen` mode
// 0 is done as the window does it, so the cell states come out the same.
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "core/game.h"

namespace vardelo {

class RecordingView : public GameView {
 public:
  void attach(Game& game) { game_ = &game; }

  void screen(uint8_t mode) override {
    ++screens;
    if (!game_ || !game_->state.fieldshown) return;
    if (mode == 0) revealcells(game_->state, [](int, int, uint8_t) {});
  }
  void drawpanel() override { ++panels; }
  void drawstatusbar() override { ++statusbars; }
  void clearstatic() override { stamps.clear(); }
  void stamp(Stamp what, int x, int y, uint8_t style) override {
    stamps.push_back({what, x, y, style});
  }
  void drawtexts() override { ++textdraws; }
  void setframes(uint8_t w, uint8_t t, uint8_t b) override { frames = {w, t, b}; }
  void drawtitle() override { ++titles; }
  void drawabout() override { ++abouts; }
  void playsound(Sound effect) override { sounds.push_back(effect); }
  void setenabled(Button b, bool on) override { buttons[static_cast<int>(b)] = on; }
  bool enabled(Button b) const override { return buttons[static_cast<int>(b)]; }
  void setinterval(Timer t, int ms) override { timers[static_cast<int>(t)] = ms; }
  int interval(Timer t) const override { return timers[static_cast<int>(t)]; }
  void postkey(int code) override { posted.push_back(code); }
  void message(const std::string& text) override { messages.push_back(text); }
  void showbrowser() override { ++browsers; }
  void notice(const Notice& n) override { notices.push_back(n); }

  // Hands the posted keys to the key handler, as the event loop would.
  void deliverposted(Game& game) {
    while (!posted.empty()) {
      int code = posted.front();
      posted.pop_front();
      game.keypress(code);
    }
  }
  int count(Sound effect) const {
    int n = 0;
    for (auto s : sounds) n += s == effect;
    return n;
  }

  struct StampCall {
    Stamp what;
    int x, y;
    uint8_t style;
  };
  std::vector<Sound> sounds;
  std::vector<StampCall> stamps;
  std::vector<std::string> messages;
  std::vector<Notice> notices;
  std::deque<int> posted;
  std::array<bool, kButtonCount> buttons{true, true, true, true, true, true};
  std::array<int, kTimerCount> timers{50, 500, 0, 0};
  std::array<uint8_t, 3> frames{};
  int screens = 0, panels = 0, statusbars = 0, textdraws = 0, titles = 0, abouts = 0,
      browsers = 0;

 protected:
  // The game the view was attached to, null before.
  Game* attached() const { return game_; }

 private:
  Game* game_ = nullptr;
};

}  // namespace vardelo
