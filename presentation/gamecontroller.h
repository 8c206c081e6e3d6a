#pragma once
// Game controllers through SDL2's game controller API, SDL found by name at
// run time as the sound does, and only once the system names a joystick. A
// controller plugged in while the game runs works at once: the input
// devices' folders are watched by the system (no polling), and SDL's events
// are read on the window's thread only while a controller is attached. Each press becomes the key it stands for
// (padmap.h), handed to the window in front.
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <vector>

#include "presentation/padmap.h"

namespace vardelo {

class GameController : public QObject {
 public:
  // Belongs to `game`, the game window; the controllers are looked for once
  // the event loop runs.
  explicit GameController(QWidget& game);
  ~GameController() override;

  // A button pressed: its key goes to the window in front (one of the
  // game's own windows, else the game window), to the shortcut that takes
  // it or to the control that has the focus.
  void press(PadButton button);
  // The left stick moved to (x, y): a step when it leaves the middle.
  void stick(int x, int y);

  // Whether SDL's controllers are in use (a joystick was there).
  bool available() const { return api_ != nullptr; }
  int attached() const { return static_cast<int>(pads_.size()); }
  // Whether SDL's events are read: only while a controller is attached.
  bool polling() const { return poll_.isActive(); }

 private:
  struct Api;
  void start();
  void reconcile();
  void readevents();

  QWidget& game_;
  Api* api_ = nullptr;
  QTimer poll_;
  QFileSystemWatcher devices_;
  std::vector<void*> pads_;  // the open SDL controllers
  std::optional<PadButton> stick_;  // where the left stick points
  int stickx_ = 0, sticky_ = 0;
};

}  // namespace vardelo
