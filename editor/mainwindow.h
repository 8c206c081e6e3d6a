#pragma once
// "Quillmap": the menu, the status bar, and the canvas and tools panel as
// child windows while a level is open. Nothing that closes a changed level
// (a command, the window's close button, the end of the program) does so
// without asking "Save changes?"; a cancelled dialog does nothing.
#include <QDateTime>
#include <QFileSystemWatcher>
#include <QMainWindow>
#include <QSettings>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <filesystem>

#include "editor/dialogs.h"
#include "editor/editordocument.h"
#include "editor/helpwindow.h"
#include "editor/history.h"
#include "editor/levelcheck.h"
#include "editor/playback.h"
#include "editor/solverun.h"
#include "editor/toolspanel.h"
#include "presentation/gamewindow.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;

namespace vardelo {
class SpriteSheet;
}

namespace quillmap {

class Canvas;
class CanvasView;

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
  // The shipped levels: Save As of a level opened there starts in the
  // custom folder, never among them.
  void setshippedfolder(const std::filesystem::path& folder) { shippedfolder_ = folder; }
  // Where a copy of unsaved work is kept, a few seconds after each change
  // (nothing is kept without a folder).
  void setrecoveryfolder(const std::filesystem::path& folder) { recoveryfolder_ = folder; }
  static constexpr int kRecoveryDelay = 3000;  // ms after the last change
  // At start: a copy left by an editor that did not close asks to be
  // restored. True when it was.
  bool offerrecovery();
  // The system ends the session (a logout, SIGTERM): nobody can answer a
  // question, so unsaved work goes into the recovery copy at once and the
  // windows close without asking; the next start offers the copy.
  void endsession();
  // Where the editor keeps its recent files (an ini file of the data folder).
  void setsettingsfile(const QString& path);
  QStringList recentfiles() const;
  static constexpr int kRecentFiles = 8;
  // The game's sounds, for "Play level".
  void setsoundfolder(const std::filesystem::path& folder) { soundfolder_ = folder; }
  // How long the check's search runs.
  static constexpr double kCheckSeconds = 3;
  QProgressDialog* progress() const { return progress_; }

  void newlevel();
  void loadlevel();
  void importxsb();
  // The level file (or, named "*.xsb", the XSB file) at `name`, as Load
  // level opens it: the program's command line. False when nothing opened.
  bool openfile(const QString& name);
  // Save writes to the level's own file once it has one; both ask for a
  // file the first time. False when nothing was saved.
  bool savelevel();
  bool savelevelas();
  // The level added to an XSB collection file, for other programs.
  void exportlevel();
  void closelevel();
  // The level in the game's own window, one at a time, closed with the
  // editor; the editor's level stays as it is. A level without a player
  // says so in the status bar.
  void playlevel();
  vardelo::GameWindow* playwindow() const { return playwin_; }
  // The solver on the level, in the background with a Cancel.
  void solvelevel();
  // After a first answer whose pushes are not proven the fewest: the proof
  // of the fewest pushes on the level as it was solved, in the background
  // with a Cancel, for at most `kFewerSeconds`. A change of the level, a new
  // Solve or closing the level gives it up.
  void findfewerpushes();
  static constexpr double kFewerSeconds = 120;
  // The solution the editor holds for the level as it was solved.
  const std::optional<solver::SearchResult>& solution() const { return solution_; }
  // A solution (the digits of a move record) for `level` played back on
  // the canvas, one step every `kPlaybackStep` ms; the document is not
  // touched. Any change of the document, a click on the canvas, Esc or
  // "Stop playback" ends it.
  void playsolution(const EditorDocument& level, const std::string& digits);
  void stopplayback(const QString& why);
  bool playingback() const { return playback_ != nullptr; }
  static constexpr int kPlaybackStep = 80;
  // The zoom at which the whole board fills the room beside the panel.
  void fitcanvas();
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
  void fewerfound(const solver::FileResult& result);
  // The progress of a search in its dialog, Cancel giving it up.
  void openprogress(const QString& title, SolveRun& run);
  void showprogress(const QString& what, double seconds, uint64_t nodes, double limit);
  void closeprogress();
  // A solution's words and the choice where to play it back.
  void offersolution(const QString& text, const std::string& keys);
  // Whether the open level is the one solved, and "Find fewer pushes" open.
  bool assolved() const;
  void updatefewer();
  bool openpath(const QString& name, bool xsb);
  // The open level's file: remembered among the recent files and watched,
  // so that a change on disk (the game writing a record) is noticed.
  void setfile(const std::filesystem::path& path);
  void addrecent(const QString& path);
  void fillrecentmenu();
  void filechanged();
  struct DiskStamp {
    QDateTime modified;
    qint64 size = -1;
    size_t hash = 0;
    bool operator==(const DiskStamp&) const = default;
  };
  DiskStamp diskstamp() const;
  static constexpr qint64 kWatchedBytes = 1 << 20;
  bool importpath(const QString& name);
  void opencanvas();
  void shutcanvas();
  void applygrid(bool on);
  void buildviewmenu();
  // The canvas window as large as the canvas at its zoom, within the area.
  void fitwindow();
  QSize canvasroom() const;
  void documentchanged();
  void updatetitle();
  // The open level in a sentence: its file name, or its name in quotes.
  QString levellabel() const;
  bool shipped(const std::filesystem::path& file) const;
  void updatestatus();
  bool saveto(const std::filesystem::path& path);
  void say(const QString& text);
  void playbackstep();
  bool openplay(const EditorDocument& level, const std::string& solution);

  // The play window's messages: the same word about the sound is said once
  // in a session, however often the level is played.
  class PlayDialogs : public vardelo::Dialogs {
   public:
    explicit PlayDialogs(vardelo::Dialogs& to) : to_(to) {}
    void message(const QString& text) override {
      if (said_.contains(text)) return;
      said_ << text;
      to_.message(text);
    }
    bool ask(const QString& text) override { return to_.ask(text); }

   private:
    vardelo::Dialogs& to_;
    QStringList said_;
  };

  Dialogs& dialogs_;
  const vardelo::SpriteSheet& sprites_;
  EditorDocument doc_;
  History history_;
  // Saving asks for a check first: the way is open while the level is the
  // one last checked since the last save. Save, Save As and the Save of
  // "Save changes?" all pass here.
  bool passcheck();
  QString testedtext() const;
  std::optional<EditorDocument> checked_;  // the level at its last check
  LevelCheck checkresult_;
  // The check's search: nothing yet, running, or its outcome.
  enum class QuickSolve {
    none,
    running,
    solved,
    unsolvable,
    unknown
  } quicksolvestate_ = QuickSolve::none;
  int quickpushes_ = 0;
  std::filesystem::path file_;              // the level's own file, once saved or loaded
  std::filesystem::path customfolder_ = "levels/custom";
  std::filesystem::path lastsavefolder_;
  std::filesystem::path shippedfolder_;
  std::optional<ToolsPanel::Settings> toolsettings_;  // for the session
  std::unique_ptr<QSettings> settings_;
  std::filesystem::path recoveryfolder_;
  QTimer recoverytimer_;
  bool sessionending_ = false;  // closing without a question, the copy kept
  void keeprecovery();
  QMenu* recentmenu_ = nullptr;
  QFileSystemWatcher watcher_;
  DiskStamp stamp_;  // the file as the editor last read or wrote it
  std::filesystem::path soundfolder_ = "data";
  QMdiArea* area_;
  QMdiSubWindow* canvaswin_ = nullptr;
  QMdiSubWindow* panelwin_ = nullptr;
  Canvas* canvas_ = nullptr;
  CanvasView* view_ = nullptr;
  double zoom_ = 1;  // kept from one open level to the next
  Clip clip_;        // copied or cut, for any level of the session
  ToolsPanel* panel_ = nullptr;
  QPointer<HelpWindow> help_;
  QLabel *cellstatus_, *countstatus_, *checkstatus_;
  SolveRun quicksolve_;  // the check's few seconds
  SolveRun solve_;       // "Solve level"
  SolveRun fewer_;       // "Find fewer pushes"
  std::optional<solver::SearchResult> solution_;  // for `solvedfor_`
  QPointer<QProgressDialog> progress_;
  double solveseconds_ = 30;
  QString cell_;
  std::optional<EditorDocument> solvedfor_;  // the level as "Solve level" searched it
  std::unique_ptr<Playback> playback_;
  PlayDialogs playdialogs_;
  QPointer<vardelo::GameWindow> playwin_;
  QTimer playtimer_;
};

}  // namespace quillmap
