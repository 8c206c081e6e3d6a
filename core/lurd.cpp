#include "core/lurd.h"

namespace vardelo {
namespace {

char digitof(char letter) {
  switch (letter) {
    case 'l': case 'L': return '4';
    case 'u': case 'U': return '8';
    case 'r': case 'R': return '6';
    case 'd': case 'D': return '2';
    default: return 0;
  }
}

bool spacing(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

bool islurd(const std::string& text) {
  bool letter = false;
  for (char c : text) {
    if (spacing(c)) continue;
    if (!digitof(c)) return false;
    letter = true;
  }
  return letter;
}

std::optional<std::string> lurddigits(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (spacing(c)) continue;
    const char d = digitof(c);
    if (!d) return std::nullopt;
    out += d;
  }
  return out;
}

std::optional<std::string> lurdof(Game& game, RecordingView& view, const std::string& digits) {
  std::string out;
  size_t k = 0;
  while (k < digits.size() && digits[k] == '5') ++k;
  for (; k < digits.size() && !game.solved; ++k) {
    const char d = digits[k];
    const char* letters = d == '4' ? "lL" : d == '8' ? "uU" : d == '6' ? "rR" : d == '2' ? "dD" : nullptr;
    if (!letters) return std::nullopt;
    const int32_t pushes = game.state.pushes, moves = game.state.moves;
    game.keypress(solutionkey(d));
    if (game.state.moves == moves) return std::nullopt;  // a refused step
    out += letters[game.state.pushes != pushes ? 1 : 0];
    if (!game.solved) view.deliverposted(game);
  }
  return out;
}

}  // namespace vardelo
