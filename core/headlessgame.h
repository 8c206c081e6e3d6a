#pragma once
// A game without a window: a data folder of its own in the temporary folder,
// a recording view and a manual clock. Levels are copied into the folder's
// custom levels and played by key presses, the keys the game posts to
// itself delivered as the event loop would. For the command-line tool, the
// solver's proof, the level source's replay and pictures, tests and
// benchmarks.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "core/clock.h"
#include "core/game.h"
#include "core/recordingview.h"
#include "core/scratchfolder.h"

namespace vardelo {

class HeadlessGame {
 public:
  // The folder holds an empty high-score file and an empty custom-level
  // folder. The game stops at the moment a level is solved (`solved` set,
  // no completion run) unless the caller turns `runcompletion` back on.
  explicit HeadlessGame(const std::string& prefix = "vardelo-headless");
  // The same with a view of the caller's that records as the plain one does
  // (one that also composes the field, say).
  HeadlessGame(std::unique_ptr<RecordingView> view, const std::string& prefix);
  // A game on folders that exist already (the game's own): nothing is made
  // or removed there, and completion runs as in the game, so a solved level
  // writes its record, its best solution and the player's progress.
  explicit HeadlessGame(const DataFolder& folders);
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // False when no scratch folder could be made; nothing can be loaded then.
  bool ready() const { return !folder().empty(); }
  const std::filesystem::path& folder() const { return game_->files.root; }
  // Where custom level `stem` lies in the folder.
  std::filesystem::path customfile(const std::string& stem) const;

  // Copies a level file into the custom levels as `stem`, which the caller
  // chooses: nothing of the source's name becomes part of a path.
  bool addcustom(const std::filesystem::path& source, const std::string& stem,
                 std::error_code& error);
  // Loads custom level `stem` as the game's custom-level menu does and
  // delivers the use key that loading posts. True when that level is on the
  // field (a level that cannot be read leaves the field empty).
  bool loadcustom(const std::string& stem);

  // One key press with its code (see `key`), then the keys it posted.
  void press(int code);
  // Presses the digits of a solution until the level is solved; the number
  // of keys pressed. A character that is no solution digit is pressed as no
  // key at all.
  size_t playsolution(const std::string& digits);

  Game& game() { return *game_; }
  const Game& game() const { return *game_; }

 private:
  std::unique_ptr<RecordingView> ownview_;  // made before `view` refers to it

 public:
  RecordingView& view;
  ManualClock clock;

 private:
  std::optional<ScratchFolder> scratch_;  // none on the caller's folders
  // The game holds the per-pixel sight grid: too big for the stack.
  std::unique_ptr<Game> game_;
};

}  // namespace vardelo
