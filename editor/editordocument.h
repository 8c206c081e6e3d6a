#pragma once
// The level being edited: one list per kind with its hidden template at
// entry 0, the single player piece, the button targets in cells, the text
// colour names and the level-wide values that are not panel fields.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/kind.h"

namespace quillmap {

// One placed object. Positions are canvas pixels; they may hold a fraction
// (a Point field typed as 2.55 puts the left at 51, a shift may add halves).
struct Item {
  double x = -20, y = -20;
  std::string style;    // wall, exit, door: "1", "2" or empty
  int sprite = 1;       // wall, exit, door: the style whose picture is shown
  std::string caption;  // text
  double size = 10;     // text: font size in points
  long color = 0;       // text: colour value 0x00BBGGRR
  bool shown = false;
};

class EditorDocument {
 public:
  static constexpr int kTargetEntries = 26;  // entries 0 to 25

  EditorDocument();

  // Placed entries of a kind (the player counts 1 while shown).
  int count(Kind k) const;

  // Entry `index` of a kind (1 to count), the player for index 1; nullptr
  // when there is no such entry, the template included.
  Item* find(Kind k, int index);
  const Item* find(Kind k, int index) const;

  // A new entry as a copy of the template: its index, or 0 when the kind is
  // at capacity (then `refusalmessage` holds the kind's message).
  int add(Kind k, std::string* refusalmessage = nullptr);

  // Later entries move down one index with everything they carry (targets
  // and colour names included); the player is only hidden. False when
  // there is no such entry.
  bool remove(Kind k, int index);

  // Everything emptied: no entries, player parked, targets 0, no name.
  void reset();

  Item& templ(Kind k) { return lists_[slot(k)][0]; }

  Item player;
  std::array<int16_t, kTargetEntries> dbuttontargetcol{}, dbuttontargetrow{};
  std::array<int16_t, kTargetEntries> wbuttontargetcol{}, wbuttontargetrow{};
  std::array<std::string, kTargetEntries> textcolorname{};
  std::string levelname;
  uint8_t holestofill = 0;
  int16_t xsbrow = 0;
  int xsbcol = 0;

 private:
  static int slot(Kind k) { return static_cast<int>(k); }
  std::array<std::vector<Item>, kKindCount> lists_;
};

// The colour value of one of the nine colour names, or -1.
long colorvalue(const std::string& name);
// The name of one of the nine colour values, or empty.
std::string colorname(long value);

}  // namespace quillmap
