#pragma once
// Solving a level file: read it, search, and prove what was found in the
// game's engine before it is reported.
#include <filesystem>

#include "solver/search.h"

namespace solver {

struct FileResult {
  bool readable = false;
  std::string error;  // "FILE:LINE: message" when not readable
  SearchResult search;
};

FileResult solvefile(const std::filesystem::path& level, const Limits& limits);

}  // namespace solver
