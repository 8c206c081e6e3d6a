#pragma once
// The level being edited: one list per kind with its hidden template at
// entry 0, the single player piece, the button targets in cells, the text
// colour names, the level-wide settings and the selected object. Everything
// the editor knows about the level lives here, none of it in the widgets,
// so that a copy of the document is a complete step to undo.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/kind.h"
#include "levelfile/board.h"

namespace quillmap {

namespace board = levelfile::board;

// One placed object. Positions are canvas pixels; they may hold a fraction
// (a Point field typed as 2.55 puts the left at 51, a shift may add halves).
struct Item {
  double x = -board::cellsize, y = -board::cellsize;
  std::string style;    // wall, exit, door: "1", "2" or empty
  int sprite = 1;       // wall, exit, door: the style whose picture is shown
  std::string caption;  // text
  double size = 10;     // text: font size in points
  long color = 0;       // text: colour value 0x00BBGGRR
  bool shown = false;
  bool operator==(const Item&) const = default;
};

// An entry of a kind: index 1 to the count (1 for the player).
struct ObjectRef {
  Kind kind;
  int index;
  bool operator==(const ObjectRef&) const = default;
};

// The level settings that are not objects.
struct LevelSettings {
  bool lineofsight = false;
  bool timelimit = false;
  std::string timetext = "0";  // the time field's text, seconds
  bool operator==(const LevelSettings&) const = default;
};

class EditorDocument {
 public:
  static constexpr int kTargetEntries = 26;  // entries 0 to 25
  // Where the player piece waits while it is not on the board.
  static constexpr double kParked = -board::cellsize;

  EditorDocument();

  // Placed entries of a kind (the player counts 1 while shown).
  int count(Kind k) const;

  // Entry `index` of a kind (1 to count), the player for index 1; nullptr
  // when there is no such entry, the template included.
  Item* find(Kind k, int index);
  const Item* find(Kind k, int index) const;
  Item* find(ObjectRef r) { return find(r.kind, r.index); }
  const Item* find(ObjectRef r) const { return find(r.kind, r.index); }

  // A new entry as a copy of the template: its index, or 0 when the kind is
  // at capacity (then `refusalmessage` holds the kind's message).
  int add(Kind k, std::string* refusalmessage = nullptr);

  // Later entries move down one index with everything they carry (targets
  // and colour names included); the player is only hidden. The selection
  // follows its object (and is cleared when that is the one removed). False
  // when there is no such entry.
  bool remove(Kind k, int index);

  // Everything emptied: no entries, player parked, targets 0, no name, the
  // settings of a new level, nothing selected.
  void reset();

  // The selected object, when it still exists.
  const Item* selected() const { return selection ? find(*selection) : nullptr; }

  bool operator==(const EditorDocument&) const = default;

  Item player;
  std::array<int16_t, kTargetEntries> dbuttontargetcol{}, dbuttontargetrow{};
  std::array<int16_t, kTargetEntries> wbuttontargetcol{}, wbuttontargetrow{};
  std::array<std::string, kTargetEntries> textcolorname{};
  std::string levelname;
  uint8_t holestofill = 0;
  LevelSettings settings;
  std::optional<ObjectRef> selection;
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
