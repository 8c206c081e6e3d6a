#pragma once
// The "Tool box": what a press on the canvas does, the selected object's
// fields, the level's own settings and the commands that check and shift
// the level. The panel shows the document and changes it only through the
// history, one step per edit; every field validates what is typed, and a
// refused value gives the field back its previous value.
#include <QWidget>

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
class QPushButton;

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
  // Every field from the document (the one being typed in keeps its text
  // while it already says what the document holds).
  void refresh();
  // "Count & test level": the counts and the errors of the document.
  LevelCheck runcheck();
  // One more line under the check's result.
  void addcheckline(const QString& line);

 signals:
  void checked(const LevelCheck& result);  // "Count & test level" was pressed
  void gridchanged(bool on);
  // A word for the status bar that must not stop the typing (a name field
  // that left out a character).
  void notice(const QString& text);
  // A click on one of the panel's tools, buttons or boxes, which never take
  // the keyboard: it goes back to the level.
  void handback();

 private:
  enum Field { pointx = 1, pointy, targetx, targety, style, name, time, holes };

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
  void refuse(const QString& message);
  void edit(const QString& text, const std::function<void(EditorDocument&)>& change,
            int key = 0);

  History& history_;
  const EditorDocument& doc_;
  Dialogs& dialogs_;
  bool refreshing_ = false;

  QButtonGroup* tool_;
  QComboBox *wallstylelist_, *exitstylelist_, *doorstylelist_, *textstylelist_, *textcolorlist_;
  QLineEdit* holes_;
  QLineEdit *type_, *number_, *pointx_, *pointy_, *style_, *targetx_, *targety_;
  QComboBox* color_;
  QPushButton* delete_;
  QLineEdit* levelname_;
  QCheckBox *timelimit_, *lineofsight_;
  QLineEdit* time_;
  QPushButton* check_;
  QLabel *walls_, *water_, *boxes_, *error_, *info_;
  QLabel *x_, *y_;
  QCheckBox* grid_;
  QPushButton* center_;
  QPushButton* shifts_[4];
};

}  // namespace quillmap
