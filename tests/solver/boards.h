#pragma once
// The solver's board of a level or of an ASCII picture, for the solver's
// tests; a level the solver cannot take throws, with the reason.
#include <stdexcept>
#include <string>
#include <vector>

#include "solver/board.h"
#include "tests/support/asciilevel.h"

inline solver::Board boardof(const levelfile::LevelData& level) {
  std::string why;
  auto board = solver::makeboard(testlevel::inpixels(level), why);
  if (!board) throw std::runtime_error(why);
  return *board;
}

inline solver::Board boardof(const std::vector<std::string>& picture,
                             const testlevel::Options& options = {}) {
  return boardof(testlevel::frompicture(picture, options));
}
