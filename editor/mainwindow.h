#pragma once
// "Quillmap": the menu, and the canvas and tools panel as child windows
// while a level is open.
#include <QMainWindow>
#include <QPointer>

#include "editor/dialogs.h"
#include "editor/editordocument.h"
#include "editor/helpwindow.h"

class QMdiArea;
class QMdiSubWindow;

namespace vardelo {
class SpriteSheet;
}

namespace quillmap {

class Canvas;
class ToolsPanel;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  MainWindow(Dialogs& dialogs, const vardelo::SpriteSheet& sprites, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The menu entries by name: "nl", "ll", "lxsb", "cl", "sl", "e", "b",
  // "white", "gray", "black", "h", "a".
  QAction* entry(const QString& name) const;

  EditorDocument& document() { return doc_; }
  Canvas* canvas() const { return canvas_; }
  ToolsPanel* panel() const { return panel_; }
  QMdiSubWindow* canvaswindow() const { return canvaswin_; }
  QMdiSubWindow* panelwindow() const { return panelwin_; }
  HelpWindow* helpwindow() const { return help_; }

  void newlevel();
  void loadlevel();
  void importxsb();
  void savelevel();
  void closelevel();
  void help();
  void about();

 private:
  void buildmenu();
  void opencanvas();
  void applygrid(bool on);

  Dialogs& dialogs_;
  const vardelo::SpriteSheet& sprites_;
  EditorDocument doc_;
  QMdiArea* area_;
  QMdiSubWindow* canvaswin_ = nullptr;
  QMdiSubWindow* panelwin_ = nullptr;
  Canvas* canvas_ = nullptr;
  ToolsPanel* panel_ = nullptr;
  QPointer<HelpWindow> help_;
};

}  // namespace quillmap
