#pragma once
// The level browser: a reached numbered level or a custom level is chosen,
// its name and record shown, and it is played or its best solution watched.
// While it is open the game window is disabled.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "players/faces.h"
#include "presentation/picturebutton.h"

namespace vardelo {

class GameWindow;
class SpriteSheet;

class LevelBrowser : public QWidget {
 public:
  LevelBrowser(GameWindow& window, const SpriteSheet& sheet);

  // The Levels command: both load buttons disabled until a level is chosen;
  // the record file made when missing; the custom folder listed anew.
  void open();

  // A numbered level (1 to 120) chosen in the drop-down list.
  void choosenumbered(int n);
  // A custom level file ("name.level") chosen in the file list.
  void choosecustom(const QString& file);

  void loadlevelclicked();
  void loadsolutionclicked();
  void backclicked();
  // The repaint timer: the buttons' and lines' faces in the current language.
  void repaint();

  // The Collections button: the browser gives way to the collections.
  std::function<void()> oncollections;
  QPushButton* collectionsbutton() const { return collectionsbutton_; }

  // The playback's time per action in milliseconds, from the speed box.
  int playbackinterval() const;

  // The current choice, as the level name for `loadlevel` ("12",
  // "custom\\stem"); empty before a choice.
  const std::string& choice() const { return levelarg_; }
  const std::string& previewname() const { return previewname_; }
  const std::string& holder() const { return holder_; }
  int record() const { return record_; }

  QComboBox* levellist() const { return levellist_; }
  QListWidget* filelist() const { return filelist_; }
  PictureButton* loadlevelbutton() const { return loadlevelbutton_; }
  PictureButton* solutionbutton() const { return solutionbutton_; }
  PictureButton* backbutton() const { return backbutton_; }
  QLineEdit* speedbox() const { return speedbox_; }
  QLabel* levelsheading() const { return levelsheading_; }
  QLabel* customheading() const { return customheading_; }
  QLabel* speedcaption() const { return speedcaption_; }
  const FaceLine* countline() const { return countline_; }
  const FaceLine* nameline() const { return nameline_; }
  const FaceLine* holderline() const { return holderline_; }
  const FaceLine* recordline() const { return recordline_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  struct Preview {
    std::string name, holder;
    int score = 0;
  };
  std::optional<Preview> readcustom(const QString& file) const;
  void refreshlist();
  void speedchanged();
  void headings();
  // Back to the game after a level or a solution was loaded.
  void backtogame();
  void loadchoice();
  void click();
  bool english() const;

  GameWindow& window_;
  QImage face_;
  QLabel* levelsheading_;
  QLabel* customheading_;
  QLabel* speedcaption_;
  QComboBox* levellist_;
  QListWidget* filelist_;
  FaceLine* countline_;
  FaceLine* nameline_;
  FaceLine* holderline_;
  FaceLine* recordline_;
  PictureButton* loadlevelbutton_;
  PictureButton* solutionbutton_;
  PictureButton* backbutton_;
  QLineEdit* speedbox_;
  QPushButton* collectionsbutton_;
  QTimer repaint_;

  bool browsenumbered_ = false;
  int chosen_ = 0;            // the numbered level chosen
  std::string levelarg_;      // the name the choice is loaded by
  std::string previewname_;
  std::string holder_;
  int record_ = 0;
};

}  // namespace vardelo
