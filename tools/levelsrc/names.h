#pragma once
// Names for made levels: two words each, never the same pair twice.
#include <random>
#include <set>
#include <string>

namespace levelsrc {

std::string freshname(std::mt19937& random, std::set<std::string>& taken);

}  // namespace levelsrc
