#pragma once
// "Quillmap": the menu, the status bar, and the canvas and tools panel as
// child windows while a level is open. Nothing that closes a changed level
// (a command, the window's close button, the end of the program) does so
// without asking "Save changes?"; a cancelled dialog does nothing.
#include <QMainWindow>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <filesystem>

#include "editor/dialogs.h"
#include "editor/editordocument.h"
#include "editor/helpwindow.h"
#include "editor/history.h"
#include "editor/playback.h"
#include "editor/solverun.h"

class QLabel;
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

  // The menu entries by name: "file", "newlevel", "loadlevel", "importxsb",
  // "closelevel", "savelevel", "saveas", "exit", "undo", "redo", "delete",
  // "tool0" ... "tool13", "links", "play", "solve", "stopplay", "background",
  // "white", "gray", "black", "help", "about".
  QAction* entry(const QString& name) const;

  EditorDocument& document() { return doc_; }
  History& history() { return history_; }
  Canvas* canvas() const { return canvas_; }
  ToolsPanel* panel() const { return panel_; }
  QMdiSubWindow* canvaswindow() const { return canvaswin_; }
  QMdiSubWindow* panelwindow() const { return panelwin_; }
  HelpWindow* helpwindow() const { return help_; }
  QString statustext() const;
  // The folder a first save starts in: "levels/custom" of the data folder.
  void setcustomfolder(const std::filesystem::path& folder) { customfolder_ = folder; }
  // The game's sounds, for "Play level".
  void setsoundfolder(const std::filesystem::path& folder) { soundfolder_ = folder; }
  // How long the check's search runs.
  static constexpr double kCheckSeconds = 3;
  QProgressDialog* progress() const { return progress_; }

  void newlevel();
  void loadlevel();
  void importxsb();
  // Save writes to the level's own file once it has one; both ask for a
  // file the first time. False when nothing was saved.
  bool savelevel();
  bool savelevelas();
  void closelevel();
  // The level in the game's own window; the editor's level stays as it is.
  void playlevel();
  // The solver on the level, in the background with a Cancel.
  void solvelevel();
  // A solution (the digits of a move record) for `level` played back on
  // the canvas, one step every `kPlaybackStep` ms; the document is not
  // touched. Any change of the document, a click on the canvas, Esc or
  // "Stop playback" ends it.
  void playsolution(const EditorDocument& level, const std::string& digits);
  void stopplayback(const QString& why);
  bool playingback() const { return playback_ != nullptr; }
  static constexpr int kPlaybackStep = 80;
  void help();
  void about();

  // Asks "Save changes?" when the open level has changes: true when the
  // level may now be closed (saved or discarded), false for Cancel.
  bool mayclose();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void buildmenu();
  void buildeditmenu();
  void buildtoolsmenu();
  void buildlevelmenu();
  void solved(const solver::FileResult& result);
  void opencanvas();
  void shutcanvas();
  void applygrid(bool on);
  void documentchanged();
  void updatetitle();
  void updatestatus();
  bool saveto(const std::filesystem::path& path);
  void say(const QString& text);
  void playbackstep();

  Dialogs& dialogs_;
  const vardelo::SpriteSheet& sprites_;
  EditorDocument doc_;
  History history_;
  std::optional<EditorDocument> checked_;  // the level at its last check
  std::filesystem::path file_;              // the level's own file, once saved or loaded
  std::filesystem::path customfolder_ = "levels/custom";
  std::filesystem::path soundfolder_ = "data";
  QMdiArea* area_;
  QMdiSubWindow* canvaswin_ = nullptr;
  QMdiSubWindow* panelwin_ = nullptr;
  Canvas* canvas_ = nullptr;
  ToolsPanel* panel_ = nullptr;
  QPointer<HelpWindow> help_;
  QLabel *cellstatus_, *countstatus_, *checkstatus_;
  SolveRun quicksolve_;  // the check's few seconds
  SolveRun solve_;       // "Solve level"
  QPointer<QProgressDialog> progress_;
  double solveseconds_ = 30;
  QString cell_;
  std::optional<EditorDocument> solvedfor_;  // the level as "Solve level" searched it
  std::unique_ptr<Playback> playback_;
  QTimer playtimer_;
};

}  // namespace quillmap
