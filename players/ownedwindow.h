#pragma once
// The player chooser and the level browser belong to the game window: they
// open over its middle, stay in front of it and take the input while they
// are open.
#include <QWidget>

namespace vardelo {

class GameWindow;

// Shows `window` over the middle of `over`, in front and owned by it, at
// its zoom.
void showover(QWidget& window, const GameWindow& over);

// Enter on a focused button presses it, as Space does; true when it did.
bool pressfocused(QWidget& window);

}  // namespace vardelo
