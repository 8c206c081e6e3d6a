#pragma once
// What a game controller's buttons do, as the keys a player would type: in
// the game the d-pad (and the left stick) step, A uses, B takes a step
// back, Y makes it again, X asks for a hint, Start retries and Back opens
// the level browser; in the game's own windows the d-pad moves in lists
// and between controls, A chooses and B closes.
#include <Qt>
#include <optional>

namespace vardelo {

enum class PadButton { up, down, left, right, a, b, x, y, start, back };

struct PadKey {
  int key = 0;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  bool operator==(const PadKey&) const = default;
};

// The key of a button; `dialog` when one of the game's own windows is in
// front. No key for a button without a use there.
std::optional<PadKey> padkey(PadButton button, bool dialog);

// The direction the left stick points in (axes from -32768 to 32767), with
// a dead zone in the middle; none while it stays within it.
std::optional<PadButton> stickdirection(int x, int y);

}  // namespace vardelo
