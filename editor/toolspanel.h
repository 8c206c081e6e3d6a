#pragma once
// The "Tool box": what a click on the canvas creates, the selected object's
// fields, the level's own settings and the commands that check and shift
// the level. Every field validates itself as it changes.
#include <QWidget>

#include "editor/centring.h"
#include "editor/dialogs.h"
#include "editor/editordocument.h"
#include "editor/levelconvert.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quillmap {

class ToolsPanel : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kToolCount = 13;

  ToolsPanel(EditorDocument& doc, Dialogs& dialogs, QWidget* parent = nullptr);

  // The option of `tool` that is on: 0 "Pointer" ... 12 "Door".
  int tool() const;
  void settool(int index);
  QString wallstyle() const;
  QString exitstyle() const;
  QString doorstyle() const;
  QString textstyle() const;
  QString textcolor() const;

  // The cursor labels `x` and `y`; they clamp to the board's last cell.
  void setcursorcell(int column, int row);
  int cursorcolumn() const;
  int cursorrow() const;

  // Fills "Selected object" from entry `index` of kind `k`.
  void select(Kind k, int index);
  // `del`: deletes the selected object while Delete is enabled.
  void del();

  bool gridon() const;
  LevelSettings settings() const;
  // A loaded level's settings and the document's name and boxes-to-holes.
  void showlevel(const LevelSettings& settings);
  // The level name of the document into `namee` (as if typed).
  void shownamee();

 signals:
  void saveenabled();  // "Count & test level" was pressed
  void titlechanged(const QString& title);
  void gridchanged(bool on);
  void changed();  // the document changed: redraw the canvas

 private:
  void build();
  Item* selected();
  std::optional<Kind> selectedkind() const;
  int selectednumber() const;
  void toolchosen(int index);
  void pointchanged(Axis axis);
  void targetchanged(Axis axis);
  void stylechange();
  void colorchosen(const QString& name);
  void namechanged();
  void timechanged();
  void holeschanged();
  void checklevel();
  void seterror(const QString& text);
  void shift(void (*command)(EditorDocument&));

  EditorDocument& doc_;
  Dialogs& dialogs_;

  QButtonGroup* tool_;
  QComboBox *wallstylelist_, *exitstylelist_, *doorstylelist_, *textstylelist_, *textcolorlist_;
  QLineEdit* holeboxtext_;
  QLineEdit *typee_, *number_, *point1x_, *point1y_, *style_, *tx_, *ty_;
  QComboBox* color_;
  QPushButton* delete_;
  QLineEdit* namee_;
  QCheckBox *timelimit_, *lineofsight_;
  QLineEdit* aika_;
  QLabel *walls_, *water_, *boxes_, *error_, *info_;
  QLabel *x_, *y_;
  QCheckBox* grid_;
};

}  // namespace quillmap
