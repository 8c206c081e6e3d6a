#pragma once
// The Collections part of the level browser: an XSB collection file is
// opened, its maps listed by title (or "Level N") with how far the player
// has come with each, the chosen one shown small; it is played, or its best
// solution copied to the clipboard as LURD letters, or LURD letters from the
// clipboard played back on it. After a map is solved the next one of the
// collection follows. While it is open the game window is disabled.
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "levelfile/xsbcollection.h"

namespace vardelo {

class GameWindow;

class CollectionBrowser : public QWidget {
 public:
  explicit CollectionBrowser(GameWindow& window);

  // Shows the window with the collection open last, if any.
  void open();
  // Indexes the file and lists its maps; false (the reason told) when it
  // cannot be read.
  bool openfile(const std::filesystem::path& file);
  // The Open button: the file to open, or nothing (a file dialog by default).
  std::function<std::optional<std::filesystem::path>()> askfile;

  void choose(int index);  // 0-based; the preview and the buttons follow
  void playclicked();
  void previousclicked();
  void nextclicked();
  void copyclicked();   // the best solution, as LURD letters
  void pasteclicked();  // LURD letters played back on the chosen map
  void backclicked();

  // The line of the list for map `index` (0-based).
  QString itemtext(int index) const;
  // The level name the game loads map `index` by, once it has been kept;
  // empty for a map that makes no level.
  std::string levelname(int index);
  // The map's picture, its cells as large as the preview holds; a null
  // image for a map not read.
  QImage picture(int index) const;

  QListWidget* list() const { return list_; }
  QLabel* preview() const { return preview_; }
  QLabel* heading() const { return heading_; }
  QLabel* stateline() const { return state_; }
  QPushButton* playbutton() const { return play_; }
  QPushButton* copybutton() const { return copy_; }
  QPushButton* pastebutton() const { return paste_; }
  int chosen() const { return chosen_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  struct Map {
    levelfile::CollectionLevel entry;
    std::vector<std::string> rows;  // empty for a map too large or unreadable
    std::string key;                // of the rows
    std::string why;                // why it cannot be played
  };
  void refreshitem(int index);
  void playlevel(int index);
  // The level after `solved` in the collection that can be played, or "".
  std::string followon(const std::string& solved);
  bool english() const;
  void tell(const std::string& text);
  void backtogame();

  GameWindow& window_;
  QLabel* heading_;
  QListWidget* list_;
  QLabel* preview_;
  QLabel* state_;
  QPushButton* open_;
  QPushButton* play_;
  QPushButton* previous_;
  QPushButton* next_;
  QPushButton* copy_;
  QPushButton* paste_;
  QPushButton* back_;
  std::filesystem::path file_;
  std::vector<Map> maps_;
  int chosen_ = -1;
};

}  // namespace vardelo
