#pragma once
// The "Tool box": what a press on the canvas does, the selected object's
// fields, the level's own settings and the commands that check and shift
// the level. The panel shows the document and changes it only through the
// history, one step per edit. A number field holds only what its range
// allows and applies its value on Enter or when it is left; a refused place
// for the selected object is said in the status bar, and the field shows
// the object's cell again.
#include <QWidget>
#include <functional>

#include "editor/centring.h"
#include "editor/dialogs.h"
#include "editor/history.h"
#include "editor/levelcheck.h"
#include "editor/painting.h"
#include "editor/tool.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace quillmap {

class ToolsPanel : public QWidget {
  Q_OBJECT

 public:
  ToolsPanel(History& history, Dialogs& dialogs, QWidget* parent = nullptr);

  Tool tool() const;
  void settool(Tool t);
  // What a new object takes from the style, size and colour lists.
  NewLook newlook() const;

  // The cursor labels `x` and `y`; they clamp to the board's last cell.
  void setcursorcell(int column, int row);
  Cell cursorcell() const;

  // Makes the object the selected one and shows it in "Selected object"; an
  // object off its cell corner is put onto it, as the fields show it.
  void select(ObjectRef r);
  // Deletes the selected object (one step).
  void deleteselected();

  bool gridon() const;
  // The tool and the lists' texts, kept from one open level to the next.
  struct Settings {
    Tool tool = Tool::pointer;
    QString wallstyle, exitstyle, doorstyle, textsize, textcolor;
    bool grid = true;
  };
  Settings settings() const;
  void setsettings(const Settings& s);
  // A new text's colour, when none is chosen, reads on the canvas.
  void setdarkcanvas(bool dark) { darkcanvas_ = dark; }
  // Every field from the document (the one being typed in keeps its text
  // while it already says what the document holds).
  void refresh();
  // "Count & test level": the counts and the errors of the document.
  LevelCheck runcheck();
  // One more problem under the check's result (the solver's word).
  void addproblem(const QString& line);
  QListWidget* problemlist() const { return problems_; }
  // Whether the level is one of the numbered set (its check then needs an exit).
  std::function<bool()> numberedlevel = [] { return true; };

 signals:
  void checked(const LevelCheck& result);  // "Count & test level" was pressed
  void gridchanged(bool on);
  // A word for the status bar that must not stop the typing (a name field
  // that left out a character).
  void notice(const QString& text);
  // A click on one of the panel's tools, buttons or boxes, which never take
  // the keyboard: it goes back to the level.
  void handback();
  // "Pick" beside the target fields: the target of the selected button is
  // to be clicked on the canvas.
  void pickasked(ObjectRef button);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  enum Field { name = 1 };

  QGroupBox* buildtools();
  QGroupBox* buildselection();
  QGroupBox* buildlevelinfo();
  QGroupBox* buildcoordinates();
  void connectfields();
  void refreshselection();
  void refreshlevel();

  void toolchosen(int index);
  void pointchanged(Axis axis);
  void targetchanged(Axis axis);
  void stylechanged();
  void colorchosen(const QString& name);
  void namechanged();
  void timechanged();
  void holeschanged();
  void seterror(const QString& text);
  void showresult();
  void edit(const QString& text, const std::function<void(EditorDocument&)>& change,
            int key = 0);

  History& history_;
  const EditorDocument& doc_;
  Dialogs& dialogs_;
  bool refreshing_ = false;
  bool darkcanvas_ = false;

  QButtonGroup* tool_;
  QComboBox *wallstylelist_, *exitstylelist_, *doorstylelist_, *textstylelist_, *textcolorlist_;
  QSpinBox* holes_;
  QLineEdit *type_, *number_;
  QSpinBox *pointx_, *pointy_, *style_, *targetx_, *targety_;
  QComboBox* color_;
  QPushButton* delete_;
  QPushButton* pick_;
  QLineEdit* levelname_;
  QCheckBox *timelimit_, *lineofsight_;
  QSpinBox* time_;
  QPushButton* check_;
  QLabel *walls_, *water_, *boxes_, *error_, *info_;
  QListWidget* problems_;
  LevelCheck lastcheck_;
  QLabel *x_, *y_;
  QCheckBox* grid_;
  QPushButton* center_;
  QPushButton* shifts_[4];
};

}  // namespace quillmap
