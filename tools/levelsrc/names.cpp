#include "names.h"

#include <array>

namespace levelsrc {
namespace {
constexpr std::array kFirst = {
    "Amber", "Birch", "Copper", "Dusky", "Ember", "Frosty", "Gentle", "Hollow", "Iron",
    "Jade", "Kettle", "Lantern", "Mossy", "Nimble", "Olive", "Pebble", "Quiet", "Rusty",
    "Silver", "Tidy", "Umber", "Velvet", "Willow", "Yarrow", "Zinc", "Misty", "Sunny",
    "Crooked", "Narrow", "Windy", "Sleepy", "Salty", "Rainy", "Little", "Old", "Hidden"};
constexpr std::array kSecond = {
    "Alley", "Barn", "Cellar", "Dock", "Garden", "Harbour", "Inn", "Junction", "Kiln",
    "Loft", "Mill", "Nook", "Orchard", "Pantry", "Quay", "Ridge", "Shed", "Tower",
    "Vault", "Wharf", "Yard", "Bridge", "Court", "Forge", "Gate", "Lane", "Market",
    "Pier", "Square", "Stable", "Study", "Attic", "Hall", "Corner", "Crossing", "Landing"};
}  // namespace

std::string freshname(std::mt19937& random, std::set<std::string>& taken) {
  for (;;) {
    std::string name = std::string(kFirst[random() % kFirst.size()]) + " " +
                       kSecond[random() % kSecond.size()];
    if (taken.insert(name).second) return name;
  }
}

}  // namespace levelsrc
