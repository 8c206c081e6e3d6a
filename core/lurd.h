#pragma once
// Solutions in the notation box-pushing players share: one letter a step,
// l u r d, upper case for a step that pushes a box.
#include <optional>
#include <string>

#include "core/game.h"
#include "core/recordingview.h"

namespace vardelo {

// True when the text holds nothing but the eight letters (and blanks or
// line ends between them) and at least one letter.
bool islurd(const std::string& text);

// The solution digits (2 4 6 8) of a LURD text; nothing when it holds
// another character.
std::optional<std::string> lurddigits(const std::string& text);

// Plays the digits of a solution on the game, whose level has just been
// loaded, and writes each step as a LURD letter: upper case when it pushed.
// Use keys at the start (the one loading posts) are left out; a later use,
// or a key that does not move the player, has no LURD form: nothing. Stops
// at the key that solves the level.
std::optional<std::string> lurdof(Game& game, RecordingView& view, const std::string& digits);

}  // namespace vardelo
