#pragma once
// The player chooser (the `player` form): the players' files listed, made,
// deleted and chosen. While it is open the game window is disabled.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <array>
#include <string>

#include "core/playerfile.h"
#include "presentation/imagewidget.h"
#include "presentation/picturebutton.h"

namespace vardelo {

class GameWindow;
class SpriteSheet;

class PlayerChooser : public QWidget {
 public:
  PlayerChooser(GameWindow& window, const SpriteSheet& sheet);

  // Shown by the start timer and by the Player button: the list is read
  // anew from "players" (made when missing).
  void open();

  // `playselected`: play as the selected player from the next unsolved level.
  void playselected();
  // After a player is chosen and the game goes on.
  std::function<void()> onchosen;
  // The New button: the name field takes the place of the totals.
  void newplayer();
  // `okpressed`: the player typed into the name field is made (or reset)
  // and selected.
  void okpressed();
  // The Delete button: the selected player's file goes; the player who is
  // playing only when the question is answered Yes, and then no one plays.
  void deleteplayer();
  // The redraw timer: every text in the current language.
  void repaint();

  // The selected entry, empty when there is none.
  std::string selected() const;
  // The progress and totals of the last player read.
  const PlayerProfile& shown() const { return shown_; }
  bool naming() const { return naming_; }

  QListWidget* list() const { return list_; }
  PictureButton* choosebutton() const { return choosebutton_; }
  PictureButton* newbutton() const { return newbutton_; }
  PictureButton* deletebutton() const { return deletebutton_; }
  PictureButton* okbutton() const { return okbutton_; }
  QLineEdit* namefield() const { return namefield_; }
  QLabel* playercount() const { return playercount_; }
  QLabel* progressline() const { return progressline_; }
  QLabel* promptline() const { return promptline_; }
  QLabel* movesline() const { return movesline_; }
  QLabel* pushesline() const { return pushesline_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void refreshlist();
  void readselected();  // a list click
  bool readshown(const std::string& name);
  void namechanged();
  void liststate();
  void click();
  bool english() const;

  GameWindow& window_;
  QImage face_, okface_;
  ImageWidget* back_;
  QListWidget* list_;
  PictureButton* choosebutton_;
  PictureButton* newbutton_;
  PictureButton* deletebutton_;
  PictureButton* okbutton_;
  QLineEdit* namefield_;
  QLabel* progressline_;
  QLabel* promptline_;
  QLabel* movesline_;
  QLabel* pushesline_;
  QLabel* playercount_;
  QTimer redraw_;
  PlayerProfile shown_;
  bool naming_ = false;
  bool toolong_ = false;
  std::array<int64_t, 11> painted_{-1};  // what the faces show
};

}  // namespace vardelo
