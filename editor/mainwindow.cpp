#include "editor/mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFile>
#include <QUndoView>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLocale>
#include <QMenuBar>
#include <QProgressDialog>
#include <QScreen>
#include <QStyle>
#include <QStatusBar>
#include <cctype>
#include <filesystem>

#include "core/version.h"
#include "editor/canvas.h"
#include "editor/canvasview.h"
#include "editor/helpwindow.h"
#include "editor/fieldranges.h"
#include "editor/fieldrules.h"
#include "editor/levelcheck.h"
#include "editor/levelio.h"
#include "editor/painting.h"
#include "editor/playwindow.h"
#include "editor/recovery.h"
#include "presentation/gamewindow.h"
#include "editor/toolspanel.h"
#include "editor/xsbexport.h"
#include "editor/xsbimport.h"

namespace quillmap {
namespace {

std::filesystem::path topath(const QString& name) {
  return std::filesystem::path(name.toStdString());
}
QString qpath(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

QMdiSubWindow* child(QMdiArea* area, QWidget* widget, QPoint at) {
  auto* win = area->addSubWindow(widget, Qt::SubWindow | Qt::CustomizeWindowHint |
                                             Qt::WindowTitleHint);
  win->setWindowTitle(widget->windowTitle());
  win->move(at);
  return win;
}

// A message and the reason behind it, on a line of its own.
QString withreason(const char* message, const std::string& reason) {
  QString text = message;
  if (!reason.empty()) text += "\n" + QString::fromStdString(reason);
  return text;
}

QString movestext(const Playback& p) {
  return QStringLiteral("%1 %2, %3 %4")
      .arg(p.moves())
      .arg(p.moves() == 1 ? "move" : "moves")
      .arg(p.pushes())
      .arg(p.pushes() == 1 ? "push" : "pushes");
}

}  // namespace

MainWindow::MainWindow(Dialogs& dialogs, const vardelo::SpriteSheet& sprites, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs),
      sprites_(sprites),
      history_(doc_),
      playdialogs_(dialogs) {
  area_ = new QMdiArea(this);
  area_->setObjectName("area");
  area_->setBackground(QColor(0, 192, 192));
  setCentralWidget(area_);
  cellstatus_ = new QLabel(this);
  countstatus_ = new QLabel(this);
  checkstatus_ = new QLabel(this);
  cellstatus_->setObjectName("cellstatus");
  countstatus_->setObjectName("countstatus");
  checkstatus_->setObjectName("checkstatus");
  for (QLabel* l : {cellstatus_, countstatus_, checkstatus_}) {
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setContentsMargins(4, 0, 4, 0);
  }
  // The counts give way to a message (a save, a solve, a playback's steps)
  // while it shows, so that the message is never cut short; the cell and
  // the test stay.
  statusBar()->addWidget(countstatus_, 1);
  statusBar()->addPermanentWidget(cellstatus_);
  statusBar()->addPermanentWidget(checkstatus_);
  connect(statusBar(), &QStatusBar::messageChanged, this, &MainWindow::updatestatus);
  buildmenu();
  connect(&history_, &History::changed, this, &MainWindow::documentchanged);
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &MainWindow::filechanged);
  recoverytimer_.setSingleShot(true);
  recoverytimer_.setInterval(kRecoveryDelay);
  connect(&recoverytimer_, &QTimer::timeout, this, &MainWindow::keeprecovery);
  // Saved or given up: the copy has done its work.
  connect(&history_, &History::modifiedchanged, this, [this](bool modified) {
    if (!modified && !recoveryfolder_.empty()) {
      recoverytimer_.stop();
      removerecovery(recoveryfolder_);
    }
  });
  fillrecentmenu();
  connect(&history_, &History::modifiedchanged, this, &MainWindow::updatetitle);
  updatetitle();
  // Room for the panel and the whole canvas with its numbers beside it.
  resize(1060, 820);
}

MainWindow::~MainWindow() {
  // The history outlives the members after it and tells of its end: nobody
  // here listens any more (a copy of unsaved work stays for the next start).
  disconnect(&history_, nullptr, this, nullptr);
  recoverytimer_.stop();
  delete playwin_;
  // The children refer to the document; they go first.
  delete canvaswin_;
  delete panelwin_;
}

void MainWindow::buildmenu() {
  auto add = [this](QMenu* menu, const char* name, const QString& caption, bool enabled,
                    auto run, QKeySequence key = {}) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    a->setEnabled(enabled);
    a->setShortcut(key);
    connect(a, &QAction::triggered, this, run);
    return a;
  };
  QMenu* f = menuBar()->addMenu(QStringLiteral("&File"));
  f->menuAction()->setObjectName("file");
  add(f, "newlevel", "&New level", true, &MainWindow::newlevel, QKeySequence::New);
  add(f, "loadlevel", "&Load level", true, &MainWindow::loadlevel, QKeySequence::Open);
  add(f, "importxsb", "Load xsb-level", true, &MainWindow::importxsb);
  recentmenu_ = f->addMenu(QStringLiteral("&Recent files"));
  recentmenu_->menuAction()->setObjectName("recent");
  connect(recentmenu_, &QMenu::aboutToShow, this, &MainWindow::fillrecentmenu);
  add(f, "closelevel", "&Close level", false, &MainWindow::closelevel,
      QKeySequence(Qt::CTRL | Qt::Key_W));
  f->addSeparator();
  add(f, "savelevel", "&Save level", false, [this] { savelevel(); }, QKeySequence::Save);
  add(f, "saveas", "Save level &as...", false, [this] { savelevelas(); },
      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  add(f, "exportxsb", "&Export to XSB collection...", false, &MainWindow::exportlevel);
  f->addSeparator();
  add(f, "exit", "E&xit", true, [this] { close(); }, QKeySequence(Qt::CTRL | Qt::Key_Q));
  buildeditmenu();
  buildtoolsmenu();
  buildlevelmenu();
  buildviewmenu();

  QMenu* b = menuBar()->addMenu(QStringLiteral("&Background color"));
  b->menuAction()->setObjectName("background");
  b->menuAction()->setEnabled(false);
  const std::pair<const char*, QColor> colours[] = {
      {"White", Canvas::kWhite}, {"Gray", Canvas::kGray}, {"Black", Canvas::kBlack}};
  for (const auto& [caption, colour] : colours) {
    QAction* a = b->addAction(caption);
    a->setObjectName(QString(caption).toLower());
    connect(a, &QAction::triggered, this, [this, chosen = colour] {
      if (canvas_) canvas_->setbackground(chosen);
      if (panel_) panel_->setdarkcanvas(chosen == Canvas::kBlack);
    });
  }
  // A menu, so that the key F1 shows beside its entry.
  QMenu* helpmenu = menuBar()->addMenu(QStringLiteral("&Help"));
  helpmenu->menuAction()->setObjectName("helpmenu");
  QAction* h = helpmenu->addAction(QStringLiteral("&Help"));
  h->setObjectName("help");
  h->setShortcut(QKeySequence::HelpContents);
  connect(h, &QAction::triggered, this, &MainWindow::help);
  QAction* a = helpmenu->addAction(QStringLiteral("&About"));
  a->setObjectName("about");
  connect(a, &QAction::triggered, this, &MainWindow::about);
}

void MainWindow::buildeditmenu() {
  QMenu* e = menuBar()->addMenu(QStringLiteral("&Edit"));
  e->menuAction()->setObjectName("edit");
  QAction* undo = history_.stack().createUndoAction(this, QStringLiteral("&Undo"));
  undo->setObjectName("undo");
  undo->setShortcut(QKeySequence::Undo);
  QAction* redo = history_.stack().createRedoAction(this, QStringLiteral("&Redo"));
  redo->setObjectName("redo");
  redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence::Redo});
  e->addAction(undo);
  e->addAction(redo);
  // Every step by name, as Tiled shows them; a click goes back to it.
  auto* dock = new QDockWidget(QStringLiteral("Undo history"), this);
  dock->setObjectName("undohistorydock");
  auto* view = new QUndoView(&history_.stack(), dock);
  view->setObjectName("undohistory");
  view->setEmptyLabel(QStringLiteral("(the level as opened)"));
  dock->setWidget(view);
  addDockWidget(Qt::RightDockWidgetArea, dock);
  dock->hide();
  QAction* show = dock->toggleViewAction();
  show->setText(QStringLiteral("Undo &history"));
  show->setObjectName("history");
  e->addAction(show);
  e->addSeparator();
  QAction* del = e->addAction(QStringLiteral("&Delete object"));
  del->setObjectName("delete");
  del->setShortcut(QKeySequence::Delete);
  // Only while the canvas has the focus: a field keeps its own Delete key.
  del->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(del, &QAction::triggered, this, [this] {
    if (canvas_ && canvas_->deleteregion()) return;
    if (panel_) panel_->deleteselected();
  });
  // A rectangle (or the selected object) to the editor's clipboard, which
  // stays from one level to the next.
  auto clipaction = [&](const char* name, const QString& caption, QKeySequence key, auto run) {
    QAction* a = e->addAction(caption);
    a->setObjectName(name);
    a->setShortcut(key);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(a, &QAction::triggered, this, run);
  };
  clipaction("copy", QStringLiteral("&Copy"), QKeySequence::Copy, [this] {
    if (!canvas_) return;
    clip_ = canvas_->copy();
    say(QStringLiteral("%1 objects copied.").arg(clip_.entries.size()));
  });
  clipaction("cut", QStringLiteral("Cu&t"), QKeySequence::Cut, [this] {
    if (!canvas_) return;
    clip_ = canvas_->copy();
    if (!canvas_->deleteregion() && panel_) panel_->deleteselected();
  });
  clipaction("paste", QStringLiteral("&Paste"), QKeySequence::Paste, [this] {
    if (canvas_) canvas_->paste(clip_);
  });
}

void MainWindow::buildtoolsmenu() {
  QMenu* t = menuBar()->addMenu(QStringLiteral("&Tools"));
  t->menuAction()->setObjectName("tools");
  for (const ToolInfo& info : kTools) {
    QAction* a = t->addAction(info.caption);
    a->setObjectName(QStringLiteral("tool%1").arg(static_cast<int>(info.tool)));
    a->setShortcut(QKeySequence(QString::fromLatin1(info.key)));
    connect(a, &QAction::triggered, this, [this, tool = info.tool] {
      if (panel_) panel_->settool(tool);
    });
  }
  QAction* fill = t->addAction(QStringLiteral("&Fill floor"));
  fill->setObjectName("fill");
  fill->setShortcut(QKeySequence(Qt::Key_F));
  connect(fill, &QAction::triggered, this, [this] {
    if (canvas_) canvas_->fill();
  });
  t->addSeparator();
  QAction* links = t->addAction(QStringLiteral("Show &links"));
  links->setObjectName("links");
  links->setCheckable(true);
  links->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
  connect(links, &QAction::toggled, this, [this](bool on) {
    if (canvas_) canvas_->setlinks(on);
  });
}

void MainWindow::buildviewmenu() {
  QMenu* v = menuBar()->addMenu(QStringLiteral("&View"));
  v->menuAction()->setObjectName("view");
  const struct {
    const char* name;
    const char* caption;
    QList<QKeySequence> keys;
    std::function<void()> run;
  } entries[] = {
      {"zoomin",
       "Zoom &in",
       {QKeySequence::ZoomIn, QKeySequence("Ctrl+=")},
       [this] {
         if (canvas_) canvas_->zoomstep(1);
       }},
      {"zoomout",
       "Zoom &out",
       {QKeySequence::ZoomOut},
       [this] {
         if (canvas_) canvas_->zoomstep(-1);
       }},
      {"zoomreset",
       "&Actual size",
       {QKeySequence("Ctrl+0")},
       [this] {
         if (canvas_) canvas_->setzoom(1);
       }},
      {"zoomfit", "&Fit to window", {QKeySequence("Ctrl+/")}, [this] { fitcanvas(); }},
  };
  for (const auto& e : entries) {
    QAction* a = v->addAction(QString::fromLatin1(e.caption));
    a->setObjectName(e.name);
    a->setShortcuts(e.keys);
    connect(a, &QAction::triggered, this, e.run);
  }
}

void MainWindow::buildlevelmenu() {
  QMenu* l = menuBar()->addMenu(QStringLiteral("&Level"));
  l->menuAction()->setObjectName("level");
  QAction* play = l->addAction(QStringLiteral("&Play level"));
  play->setObjectName("play");
  play->setShortcut(QKeySequence(Qt::Key_F5));
  play->setEnabled(false);
  connect(play, &QAction::triggered, this, &MainWindow::playlevel);
  QAction* solve = l->addAction(QStringLiteral("S&olve level"));
  solve->setObjectName("solve");
  solve->setShortcut(QKeySequence(Qt::Key_F6));
  solve->setEnabled(false);
  connect(solve, &QAction::triggered, this, &MainWindow::solvelevel);
  QAction* fewer = l->addAction(QStringLiteral("Find &fewer pushes"));
  fewer->setObjectName("fewerpushes");
  fewer->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6));
  fewer->setEnabled(false);
  connect(fewer, &QAction::triggered, this, &MainWindow::findfewerpushes);
  QAction* stop = l->addAction(QStringLiteral("S&top playback"));
  stop->setObjectName("stopplay");
  stop->setEnabled(false);
  connect(stop, &QAction::triggered, this,
          [this] { stopplayback(QStringLiteral("The playback was stopped.")); });
  connect(&playtimer_, &QTimer::timeout, this, &MainWindow::playbackstep);
  connect(&solve_, &SolveRun::finished, this, &MainWindow::solved);
  connect(&solve_, &SolveRun::tick, this, [this](double seconds, uint64_t nodes) {
    showprogress(QStringLiteral("Searching for a solution..."), seconds, nodes, solveseconds_);
  });
  connect(&fewer_, &SolveRun::finished, this, &MainWindow::fewerfound);
  connect(&fewer_, &SolveRun::tick, this, [this](double seconds, uint64_t nodes) {
    showprogress(QStringLiteral("Searching for fewer pushes than %1...").arg(solution_ ? solution_->pushes : 0),
                 seconds, nodes, kFewerSeconds);
  });
  // The check adds a line when the solver finds no solution at all.
  connect(&quicksolve_, &SolveRun::finished, this, [this](const solver::FileResult& r) {
    quicksolvestate_ = QuickSolve::unknown;
    if (r.readable && r.search.outcome == solver::Outcome::solved) {
      quicksolvestate_ = QuickSolve::solved;
      quickpushes_ = r.search.pushes;
    }
    if (r.readable && r.search.outcome == solver::Outcome::unsolvable) {
      quicksolvestate_ = QuickSolve::unsolvable;
      const QString line = QStringLiteral("The solver finds no solution for this level.");
      checkresult_.problems.push_back({line.toStdString(), std::nullopt});
      if (panel_) panel_->addproblem(line);
    }
    updatestatus();
  });
}

QAction* MainWindow::entry(const QString& name) const {
  for (QAction* a : findChildren<QAction*>())
    if (a->objectName() == name) return a;
  return nullptr;
}

void MainWindow::opencanvas() {
  panel_ = new ToolsPanel(history_, dialogs_);
  if (toolsettings_) panel_->setsettings(*toolsettings_);
  panel_->numberedlevel = [this] { return numberedlevelfile(file_); };
  canvas_ = new Canvas(history_, *panel_, dialogs_, sprites_);
  view_ = new CanvasView(canvas_);
  canvaswin_ = child(area_, view_, QPoint(360, 60));
  canvas_->setzoom(zoom_);
  connect(canvas_, &Canvas::zoomed, this, [this](double z) {
    zoom_ = z;
    fitwindow();
    say(QStringLiteral("Zoom %1 %").arg(std::lround(z * 100)));
  });
  panelwin_ = child(area_, panel_, QPoint(20, 33));
  connect(panel_, &ToolsPanel::gridchanged, this, &MainWindow::applygrid);
  connect(panel_, &ToolsPanel::notice, this, &MainWindow::say);
  connect(canvas_, &Canvas::notice, this, &MainWindow::say);
  connect(panel_, &ToolsPanel::pickasked, canvas_, &Canvas::startpick);
  connect(panel_, &ToolsPanel::handback, canvas_, [this] { canvas_->setFocus(); });
  connect(panel_, &ToolsPanel::checked, this, [this](const LevelCheck& result) {
    checked_ = doc_;
    checked_->selection.reset();
    checkresult_ = result;
    quicksolve_.abandon();
    quicksolvestate_ = QuickSolve::none;
    std::string error;
    if (result.problems.empty() && quicksolve_.start(doc_, kCheckSeconds, error))
      quicksolvestate_ = QuickSolve::running;
    updatestatus();
  });
  connect(canvas_, &Canvas::stopasked, this,
          [this] { stopplayback(QStringLiteral("The playback was stopped.")); });
  connect(canvas_, &Canvas::hovered, this, [this](Cell c) {
    cell_ = QStringLiteral("Cell %1, %2").arg(c.col).arg(c.row);
    updatestatus();
  });
  canvaswin_->show();
  panelwin_->show();
  // Shown windows take a default size: fit the panel to its contents so that
  // it ends left of the canvas.
  panelwin_->adjustSize();
  panelwin_->resize(panelwin_->minimumSizeHint().width(), panelwin_->height());
  applygrid(panel_->gridon());
  canvas_->setlinks(entry("links")->isChecked());
  for (const char* on : {"closelevel", "background", "play", "solve", "savelevel", "saveas",
                         "exportxsb"})
    entry(on)->setEnabled(true);
  canvas_->setFocus();
  documentchanged();
}

void MainWindow::applygrid(bool on) {
  if (!canvaswin_) return;
  view_->setrulers(on);
  canvas_->setgrid(on);
  fitwindow();
}

QSize MainWindow::canvasroom() const {
  // The area right of and below the window's corner, less a small margin.
  return area_->viewport()->size() - QSize(canvaswin_->x(), canvaswin_->y()) - QSize(4, 4);
}

void MainWindow::fitwindow() {
  if (!canvaswin_) return;
  const QSize frame = canvaswin_->size() - canvaswin_->widget()->size();
  // The whole canvas when the area has room for it, scroll bars otherwise.
  QSize want = view_->wholesize() + frame;
  const QSize room = canvasroom();
  const bool fits = want.width() <= room.width() && want.height() <= room.height();
  if (!fits) {
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    want = (want + QSize(bar, bar)).boundedTo(room.expandedTo(QSize(200, 150)));
  }
  // A view as large as the canvas needs no scroll bars (which would take
  // room from it while it is being sized).
  const Qt::ScrollBarPolicy bars = fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
  view_->setHorizontalScrollBarPolicy(bars);
  view_->setVerticalScrollBarPolicy(bars);
  canvaswin_->resize(want);
}

void MainWindow::fitcanvas() {
  if (!canvas_) return;
  const QSize frame = canvaswin_->size() - canvaswin_->widget()->size();
  const QSize chrome = view_->wholesize() - canvas_->size();
  const QSize room = canvasroom() - frame - chrome;
  canvas_->setzoom(std::min(room.width() / double(Canvas::kSize.width()),
                            room.height() / double(Canvas::kSize.height())));
}

void MainWindow::shutcanvas() {
  stopplayback({});
  if (panel_) toolsettings_ = panel_->settings();
  delete panelwin_;
  delete canvaswin_;
  panelwin_ = canvaswin_ = nullptr;
  panel_ = nullptr;
  canvas_ = nullptr;
  view_ = nullptr;
  for (const char* off : {"savelevel", "saveas", "closelevel", "background", "play", "solve",
                          "exportxsb"})
    entry(off)->setEnabled(false);
  quicksolve_.abandon();
  solve_.abandon();
  fewer_.abandon();
  solution_.reset();
  solvedfor_.reset();
  entry("fewerpushes")->setEnabled(false);
  delete progress_;
  doc_.reset();
  setfile({});
  checked_.reset();
  quicksolvestate_ = QuickSolve::none;
  cell_.clear();
  history_.restart();
}

void MainWindow::setsettingsfile(const QString& path) {
  settings_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
  fillrecentmenu();
}

QStringList MainWindow::recentfiles() const {
  return settings_ ? settings_->value("recent/files").toStringList() : QStringList{};
}

void MainWindow::addrecent(const QString& path) {
  if (!settings_) return;
  const QString full = QFileInfo(path).absoluteFilePath();
  QStringList files = recentfiles();
  files.removeAll(full);
  files.prepend(full);
  while (files.size() > kRecentFiles) files.removeLast();
  settings_->setValue("recent/files", files);
  fillrecentmenu();
}

void MainWindow::fillrecentmenu() {
  recentmenu_->clear();
  const QStringList files = recentfiles();
  for (int i = 0; i < files.size(); ++i) {
    QAction* a = recentmenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(files[i]));
    a->setObjectName(QStringLiteral("recent%1").arg(i));
    connect(a, &QAction::triggered, this, [this, name = files[i]] {
      if (QFileInfo::exists(name)) {
        openfile(name);
        return;
      }
      QStringList kept = recentfiles();
      kept.removeAll(name);
      if (settings_) settings_->setValue("recent/files", kept);
      say(QStringLiteral("%1 is no longer there.").arg(name));
    });
  }
  recentmenu_->menuAction()->setEnabled(!files.isEmpty());
}

MainWindow::DiskStamp MainWindow::diskstamp() const {
  const QFileInfo info(qpath(file_));
  if (!info.exists()) return {};
  DiskStamp s{info.lastModified(), info.size(), 0};
  // Two writes within the clock's step tell apart by what they hold.
  QFile f(info.filePath());
  if (info.size() <= kWatchedBytes && f.open(QIODevice::ReadOnly)) s.hash = qHash(f.readAll());
  return s;
}

void MainWindow::setfile(const std::filesystem::path& path) {
  if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
  file_ = path;
  stamp_ = diskstamp();
  if (!file_.empty()) watcher_.addPath(qpath(file_));
  updatetitle();
}

void MainWindow::filechanged() {
  if (file_.empty()) return;
  // A file replaced by a rename (as every write here is) is watched anew.
  if (!watcher_.files().contains(qpath(file_)) && QFileInfo::exists(qpath(file_)))
    watcher_.addPath(qpath(file_));
  const DiskStamp now = diskstamp();
  if (now == stamp_) return;  // the editor's own save
  stamp_ = now;
  const QString name = qpath(file_.filename());
  if (now.size < 0) {
    say(QStringLiteral("%1 was removed from the disk; Save writes it again.").arg(name));
    return;
  }
  if (history_.modified()) {
    say(QStringLiteral("%1 changed on disk (a game may have kept a record in it); your changes are "
                       "kept, and Save asks about the record.")
            .arg(name));
    return;
  }
  EditorDocument loaded;
  std::string error;
  if (!quillmap::loadlevel(file_, loaded, error)) {
    say(QStringLiteral("%1 changed on disk and no longer reads as a level: %2")
            .arg(name, QString::fromStdString(error)));
    return;
  }
  EditorDocument mine = doc_;
  mine.selection.reset();
  if (!(loaded == mine)) {
    loaded.selection.reset();
    doc_ = std::move(loaded);
    history_.restart();
  }
  say(QStringLiteral("%1 changed on disk (a game may have kept a record in it): reloaded.")
          .arg(name));
}

bool MainWindow::mayclose() {
  if (!canvas_ || !history_.modified()) return true;
  switch (dialogs_.savechanges(QStringLiteral("Save changes to %1?").arg(levellabel()))) {
    case Answer::save: return savelevel();
    case Answer::discard: return true;
    case Answer::cancel: return false;
  }
  return false;
}

void MainWindow::closeEvent(QCloseEvent* e) {
  if (sessionending_ || mayclose()) {
    // Saved or given up: no copy is left for the next start.
    recoverytimer_.stop();
    if (!sessionending_ && !recoveryfolder_.empty()) removerecovery(recoveryfolder_);
    if (help_) help_->close();
    if (playwin_) playwin_->close();
    e->accept();
  } else {
    e->ignore();
  }
}

void MainWindow::closelevel() {
  if (!mayclose()) return;
  shutcanvas();
}

void MainWindow::newlevel() {
  if (!mayclose()) return;
  shutcanvas();
  opencanvas();
}

void MainWindow::loadlevel() {
  if (!mayclose()) return;
  auto name = dialogs_.openfile("Vardelo levels (*.level)|*.level|XSB-files (*.xsb)|*.xsb");
  if (!name) return;
  openpath(*name, false);
}

bool MainWindow::openfile(const QString& name) {
  if (!mayclose()) return false;
  return openpath(name, false);
}

bool MainWindow::openpath(const QString& name, bool xsb) {
  // A file chosen as an XSB file, or named like one, is imported.
  if (xsb || QFileInfo(name).suffix().compare("xsb", Qt::CaseInsensitive) == 0)
    return importpath(name);
  EditorDocument loaded;
  std::string error;
  // A file that fails to read changes nothing: the open level stays.
  if (!quillmap::loadlevel(topath(name), loaded, error)) {
    dialogs_.message(withreason(kCantLoad, error));
    return false;
  }
  shutcanvas();
  doc_ = std::move(loaded);
  setfile(topath(name));
  addrecent(name);
  history_.restart();
  opencanvas();
  say(QStringLiteral("Loaded %1").arg(name));
  return true;
}

void MainWindow::importxsb() {
  if (!mayclose()) return;
  auto name = dialogs_.openfile("XSB-files (*.xsb)|*.xsb");
  if (!name) return;
  importpath(*name);
}

bool MainWindow::importpath(const QString& name) {
  std::string error;
  // The first map comes with the list; another one is read when chosen.
  auto file = readxsbfile(topath(name), error, 1);
  if (file && file->total == 0) error = name.toStdString() + ": the file holds no map";
  if (!file || file->total == 0) {
    dialogs_.message(withreason(kNotValidXsb, error));
    return false;
  }
  if (file->total > 1) {
    QStringList items;
    for (size_t i = 0; i < file->listed.size(); ++i)
      items << QString::fromStdString(xsbdescription(file->listed[i], static_cast<int>(i + 1)));
    QString question = QStringLiteral("The file holds %1 levels. Import which?").arg(file->total);
    const bool more = file->listed.size() < file->total;
    if (more) {
      question += QStringLiteral("\n(The first %1 are listed.)").arg(file->listed.size());
      items << QStringLiteral("Another level, by its number...");
    }
    auto chosen = dialogs_.choose(question, items);
    if (!chosen) return false;
    size_t number = static_cast<size_t>(*chosen) + 1;
    if (more && number > file->listed.size()) {
      auto typed = dialogs_.prompt(
          QStringLiteral("The number of the level (1 to %1):").arg(file->total), QString());
      bool ok = false;
      const qulonglong n = typed ? typed->trimmed().toULongLong(&ok) : 0;
      if (!ok || n < 1 || n > file->total) {
        if (typed)
          say(QStringLiteral("No level %1 in the file: it holds 1 to %2.")
                  .arg(*typed)
                  .arg(file->total));
        return false;
      }
      number = static_cast<size_t>(n);
    }
    if (number != 1) {
      file = readxsbfile(topath(name), error, number);
      if (!file || !file->asked) {
        dialogs_.message(
            withreason(kNotValidXsb, file ? name.toStdString() + ": the file changed" : error));
        return false;
      }
    }
  }
  EditorDocument imported;
  const XsbResult r = buildxsb(*file->asked, imported);
  if (!r.ok) {
    dialogs_.message(withreason(kNotValidXsb, name.toStdString() + ": " + r.reason));
    return false;
  }
  shutcanvas();
  opencanvas();
  // The import is a change of a new level: it can be undone, and it asks
  // to be saved.
  history_.edit(QStringLiteral("Import"), [&](EditorDocument& d) { d = imported; });
  if (!r.notices.empty()) {
    QStringList lines;
    for (const auto& n : r.notices) lines << QString::fromStdString(n);
    dialogs_.message(lines.join("\n"));
  }
  say(QStringLiteral("Imported %1").arg(name));
  return true;
}

bool MainWindow::passcheck() {
  if (!panel_) return false;
  if (checked_) {
    EditorDocument now = doc_;
    now.selection.reset();
    if (now == *checked_) return true;
  }
  const LevelCheck r = panel_->runcheck();
  // The check's own signal keeps the result, as a press of the button does.
  emit panel_->checked(r);
  if (r.problems.empty()) return true;
  say(QStringLiteral(
          "Not saved: the check found %1 %2 (%3). Save again to save the level as it is.")
          .arg(r.problems.size())
          .arg(r.problems.size() == 1 ? "problem" : "problems")
          .arg(QString::fromStdString(r.problems.front().text)));
  return false;
}

bool MainWindow::shipped(const std::filesystem::path& file) const {
  if (shippedfolder_.empty()) return false;
  std::error_code ec;
  const auto folder = std::filesystem::weakly_canonical(file.parent_path(), ec);
  const auto levels = std::filesystem::weakly_canonical(shippedfolder_, ec);
  const auto custom = std::filesystem::weakly_canonical(customfolder_, ec);
  return folder == levels && folder != custom;
}

bool MainWindow::savelevel() {
  if (!panel_ || !passcheck()) return false;
  if (!file_.empty()) return saveto(file_);
  return savelevelas();
}

bool MainWindow::savelevelas() {
  if (!panel_ || !passcheck()) return false;
  // The level name only suggests a file name: any character that could
  // make it a path of its own (a separator, a leading dot) is replaced.
  std::string stem;
  for (char c : doc_.levelname) {
    const bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '-' ||
                       c == '_' || static_cast<unsigned char>(c) >= 0x80;
    stem += plain ? c : '_';
  }
  if (stem.empty() || stem.find_first_not_of(' ') == std::string::npos) stem = "level";
  // The level's own folder when it may be written to (a shipped level's
  // may not), else the folder of the last save, else the custom levels.
  std::filesystem::path folder = lastsavefolder_.empty() ? customfolder_ : lastsavefolder_;
  if (!file_.empty())
    folder = shipped(file_) || !QFileInfo(qpath(file_.parent_path())).isWritable()
                 ? customfolder_
                 : file_.parent_path();
  const QString suggested =
      qpath(folder / (!file_.empty() ? file_.filename().string() : stem + ".level"));
  auto name = dialogs_.savefile("Level Files (*.level)|*.level|", suggested);
  if (!name) {
    // A save attempt closes the way again, as a save does.
    checked_.reset();
    updatestatus();
    return false;
  }
  return saveto(withlevelextension(topath(*name)));
}

bool MainWindow::saveto(const std::filesystem::path& path) {
  // A level that has been played keeps its record and best solution only
  // when the designer says so: they belong to the level as it was.
  levelfile::HighScoreRecord record;
  const auto played = playedrecord(path);
  const auto solution = solutionpath(path);
  std::error_code ec;
  const bool hassolution = std::filesystem::exists(solution, ec);
  bool keep = false;
  if (played || hassolution) {
    QString what = played ? QStringLiteral("its record (%1, %2)")
                                .arg(QString::fromStdString(played->holder))
                                .arg(played->score)
                          : QStringLiteral("its record");
    const auto answer = dialogs_.askorcancel(
        QStringLiteral("%1 has been played. Keep %2 and its best solution?\n"
                       "No starts them anew; Cancel saves nothing.")
            .arg(qpath(path.filename()), what));
    if (!answer) {
      say(QStringLiteral("Not saved: %1 and its record are as they were.")
              .arg(qpath(path.filename())));
      return false;
    }
    keep = *answer;
    if (keep && played) record = *played;
  }
  std::string error;
  // Saving needs a new check, whatever the outcome.
  checked_.reset();
  // The time limit by the one range the editor, its fields and Help share
  // (a level from elsewhere may hold another).
  if (doc_.settings.timelimit) {
    const auto secs = fieldnumber(doc_.settings.timetext);
    if (!secs || !inrange(kTimeRange, *secs)) {
      updatestatus();
      dialogs_.message(
          QStringLiteral("%1\nThe time limit must be %2 to %3 s, not %4: give the level a "
                         "time in the tool box.")
              .arg(kCantSave)
              .arg(kTimeRange.min)
              .arg(kTimeRange.max)
              .arg(QString::fromStdString(doc_.settings.timetext)));
      return false;
    }
  }
  if (!quillmap::savelevel(path, doc_, error, record)) {
    updatestatus();
    dialogs_.message(withreason(kCantSave, error));
    return false;
  }
  if (hassolution && !keep) std::filesystem::remove(solution, ec);
  setfile(path);
  addrecent(qpath(path));
  lastsavefolder_ = path.parent_path();
  history_.setclean();
  updatestatus();
  say(QStringLiteral("Saved %1").arg(qpath(path)));
  return true;
}

void MainWindow::playlevel() {
  if (!canvas_) return;
  openplay(doc_, {});
}

bool MainWindow::openplay(const EditorDocument& level, const std::string& solution) {
  // A level the game cannot start says why, and opens no window.
  if (!level.player.shown || !onboard(cellof(level.player))) {
    say(QStringLiteral(
        "Can't play the level: it has no player on the board. Place one with the Player tool."));
    return false;
  }
  // One play window: the next play takes the place of the one before.
  QRect over = frameGeometry();
  if (playwin_) {
    over = playwin_->frameGeometry();
    playwin_->close();
    delete playwin_;
  }
  QString error;
  playwin_ = quillmap::playlevel(level, soundfolder_, playdialogs_, over, error, solution);
  if (!playwin_) {
    dialogs_.message(QStringLiteral("Can't play level!\n") + error);
    return false;
  }
  return true;
}

void MainWindow::solvelevel() {
  if (!canvas_ || solve_.running()) return;
  if (fewer_.running()) {
    fewer_.abandon();
    closeprogress();
  }
  std::string error;
  if (!solve_.start(doc_, solveseconds_, error)) {
    dialogs_.message(QString::fromStdString(error));
    return;
  }
  solvedfor_ = doc_;
  solution_.reset();
  updatefewer();
  openprogress(QStringLiteral("Solve level"), solve_);
  progress_->setObjectName("solving");
}

void MainWindow::openprogress(const QString& title, SolveRun& run) {
  progress_ = new QProgressDialog(QStringLiteral("Searching..."), QStringLiteral("Cancel"), 0, 0, this);
  progress_->setWindowTitle(title);
  progress_->setAttribute(Qt::WA_DeleteOnClose);
  progress_->setMinimumDuration(0);
  connect(progress_, &QProgressDialog::canceled, this, [this, &run] {
    run.abandon();
    say(QStringLiteral("The search was stopped."));
    if (progress_) progress_->close();
    updatefewer();
  });
  progress_->show();
}

void MainWindow::showprogress(const QString& what, double seconds, uint64_t nodes, double limit) {
  if (!progress_) return;
  progress_->setLabelText(QStringLiteral("%1\n%2 positions looked at, %3 s of at most %4 s")
                              .arg(what)
                              .arg(QLocale().toString(static_cast<qulonglong>(nodes)))
                              .arg(static_cast<int>(seconds))
                              .arg(limit));
  // The bar fills with the time the search may take.
  progress_->setMaximum(100);
  progress_->setValue(std::min(99, static_cast<int>(100 * seconds / limit)));
}

void MainWindow::closeprogress() {
  if (!progress_) return;
  progress_->blockSignals(true);  // closing is no Cancel
  progress_->close();
}

void MainWindow::solved(const solver::FileResult& result) {
  closeprogress();
  QString text = resulttext(result, solveseconds_);
  if (!result.search.note.empty() && result.search.outcome == solver::Outcome::unknown)
    text += "\n" + QString::fromStdString(result.search.note);
  if (result.readable && result.search.outcome == solver::Outcome::solved) {
    solution_ = result.search;
    updatefewer();
    say(result.search.fewestpushes
            ? text
            : text + QStringLiteral(" Level > Find fewer pushes (Shift+F6) looks for a shorter one."));
    offersolution(text, result.search.keys);
    return;
  }
  say(text.section('\n', 0, 0));
  dialogs_.message(text);
}

void MainWindow::offersolution(const QString& text, const std::string& keys) {
  // The solution belongs to the level as it was searched.
  const EditorDocument level = solvedfor_ ? *solvedfor_ : doc_;
  const auto where =
      dialogs_.choose(text + "\nPlay the solution back:",
                      {QStringLiteral("On the canvas"), QStringLiteral("In the game window")});
  if (!where) return;
  if (*where == 0) {
    playsolution(level, keys);
    return;
  }
  openplay(level, keys);
}

bool MainWindow::assolved() const {
  if (!canvas_ || !solvedfor_) return false;
  EditorDocument now = doc_, then = *solvedfor_;
  now.selection.reset();
  then.selection.reset();
  return now == then;
}

void MainWindow::updatefewer() {
  entry("fewerpushes")
      ->setEnabled(solution_ && !solution_->fewestpushes && assolved() && !fewer_.running() &&
                   !solve_.running());
}

void MainWindow::findfewerpushes() {
  if (!solution_ || solution_->fewestpushes || !assolved() || fewer_.running() || solve_.running())
    return;
  std::string error;
  if (!fewer_.start(*solvedfor_, kFewerSeconds, error, true)) {
    dialogs_.message(QString::fromStdString(error));
    return;
  }
  updatefewer();
  openprogress(QStringLiteral("Find fewer pushes"), fewer_);
  progress_->setObjectName("fewer");
}

void MainWindow::fewerfound(const solver::FileResult& result) {
  closeprogress();
  if (!solution_) return;
  const int before = solution_->pushes;
  const solver::SearchResult& found = result.search;
  const bool solved = result.readable && found.outcome == solver::Outcome::solved;
  if (solved && found.pushes < before) {
    solution_ = found;
    updatefewer();
    // The check's word on the level counts the shorter solution too.
    EditorDocument then = *solvedfor_;
    then.selection.reset();
    if (quicksolvestate_ == QuickSolve::solved && checked_ && *checked_ == then &&
        found.pushes < quickpushes_) {
      quickpushes_ = found.pushes;
      updatestatus();
    }
    const QString text = QStringLiteral("Fewer pushes: %1 -> %2, %3.")
                             .arg(before)
                             .arg(found.pushes)
                             .arg(found.fewestpushes ? QStringLiteral("proven the fewest")
                                                     : QStringLiteral("not proven the fewest"));
    say(text);
    offersolution(text + "\n" + resulttext(result, kFewerSeconds), found.keys);
    return;
  }
  QString text;
  if (solved && found.fewestpushes) {
    solution_->fewestpushes = true;  // A* proved no way takes fewer
    text = QStringLiteral("The first answer already has the fewest pushes: %1, proven.").arg(before);
  } else if (!result.readable) {
    text = resulttext(result, kFewerSeconds);
  } else {
    text = QStringLiteral("No solution with fewer than %1 pushes within %2 seconds.")
               .arg(before)
               .arg(kFewerSeconds);
  }
  updatefewer();
  say(text);
  dialogs_.message(text);
}

void MainWindow::playsolution(const EditorDocument& level, const std::string& digits) {
  if (!canvas_) return;
  stopplayback({});
  auto playback = std::make_unique<Playback>();
  std::string error;
  if (!playback->start(level, digits, error)) {
    dialogs_.message(QStringLiteral("Can't play the solution!\n") + QString::fromStdString(error));
    return;
  }
  playback_ = std::move(playback);
  canvas_->showscene(playback_->scene());
  canvas_->setFocus();
  entry("stopplay")->setEnabled(true);
  say(QStringLiteral("Playing the solution back: Esc or a click on the level stops it."));
  playtimer_.start(kPlaybackStep);
}

void MainWindow::playbackstep() {
  if (!playback_ || !canvas_) return stopplayback({});
  if (!playback_->step()) {
    stopplayback(playback_->solved()
                     ? QStringLiteral("The solution played back: %1.").arg(movestext(*playback_))
                     : QStringLiteral("The solution played back, but the level is not solved."));
    return;
  }
  canvas_->showscene(playback_->scene());
  say(QStringLiteral("Step %1 of %2: %3 (Esc stops)")
          .arg(playback_->position())
          .arg(playback_->length())
          .arg(movestext(*playback_)));
  // The last position stays a moment before the level comes back.
  if (playback_->atend()) playtimer_.start(1500);
}

void MainWindow::stopplayback(const QString& why) {
  if (!playback_) return;
  playtimer_.stop();
  playback_.reset();
  if (canvas_) canvas_->endscene();
  entry("stopplay")->setEnabled(false);
  if (!why.isEmpty()) say(why);
}

void MainWindow::keeprecovery() {
  if (recoveryfolder_.empty()) return;
  if (!canvas_ || !history_.modified()) {
    removerecovery(recoveryfolder_);
    return;
  }
  std::string error;
  if (!writerecovery(recoveryfolder_, doc_, file_, error))
    say(QStringLiteral("No copy of the unsaved work could be kept: %1")
            .arg(QString::fromStdString(error)));
}

void MainWindow::endsession() {
  recoverytimer_.stop();
  keeprecovery();
  sessionending_ = true;
  close();
}

bool MainWindow::offerrecovery() {
  if (recoveryfolder_.empty() || !hasrecovery(recoveryfolder_)) return false;
  auto copy = readrecovery(recoveryfolder_);
  if (!copy) {
    removerecovery(recoveryfolder_);
    return false;
  }
  const QString what = copy->origin.empty()
                           ? QStringLiteral("a new level")
                           : qpath(copy->origin.filename());
  if (!dialogs_.ask(QStringLiteral("Quillmap did not close properly: there is unsaved work on %1.\n"
                                   "Restore it? No gives it up.")
                        .arg(what))) {
    removerecovery(recoveryfolder_);
    return false;
  }
  shutcanvas();
  opencanvas();
  // The work comes back as a change: it asks to be saved.
  history_.edit(QStringLiteral("Restore unsaved work"), [&](EditorDocument& d) { d = copy->doc; });
  if (!copy->origin.empty()) setfile(copy->origin);
  say(QStringLiteral("The unsaved work on %1 is back; save it to keep it.").arg(what));
  return true;
}

void MainWindow::documentchanged() {
  if (!recoveryfolder_.empty() && canvas_ && history_.modified()) recoverytimer_.start();
  stopplayback(QStringLiteral("The playback stopped: the level changed."));
  // Fewer pushes are looked for on the level as it was solved, and only
  // while it stays so.
  if (fewer_.running() && !assolved()) {
    fewer_.abandon();
    closeprogress();
    say(QStringLiteral("The search for fewer pushes stopped: the level changed."));
  }
  if (canvas_) updatefewer();
  if (panel_) panel_->refresh();
  if (canvas_) {
    canvaswin_->setWindowTitle(doc_.levelname.empty() ? QStringLiteral("(no name)")
                                                      : QString::fromStdString(doc_.levelname));
    canvas_->update();
  }
  updatetitle();
  updatestatus();
}

QString MainWindow::levellabel() const {
  if (!file_.empty()) return qpath(file_.filename());
  return doc_.levelname.empty()
             ? QStringLiteral("(no name)")
             : QStringLiteral("\"%1\"").arg(QString::fromStdString(doc_.levelname));
}

void MainWindow::updatetitle() {
  // As Tiled writes it: the file first, then the program.
  QString title = QStringLiteral("Quillmap");
  if (canvas_) {
    const QString name = !file_.empty() ? qpath(file_.filename())
                         : doc_.levelname.empty() ? QStringLiteral("(no name)")
                                                  : QString::fromStdString(doc_.levelname);
    title = name + "[*] - Quillmap";
  }
  setWindowTitle(title);
  setWindowModified(canvas_ && history_.modified());
}

void MainWindow::updatestatus() {
  for (QLabel* l : {cellstatus_, checkstatus_}) l->setVisible(canvas_ != nullptr);
  countstatus_->setVisible(canvas_ && statusBar()->currentMessage().isEmpty());
  if (!canvas_) return;
  cellstatus_->setText(cell_);
  cellstatus_->setVisible(!cell_.isEmpty());
  QStringList counts;
  for (Kind k : kAllKinds)
    if (k != Kind::player && doc_.count(k) > 0)
      counts << QStringLiteral("%1 %2").arg(kindname(k)).arg(doc_.count(k));
  counts << (doc_.player.shown ? QStringLiteral("Player") : QStringLiteral("No player"));
  countstatus_->setText(counts.join(", "));
  bool same = false;
  if (checked_) {
    EditorDocument now = doc_;
    now.selection.reset();
    same = now == *checked_;
  }
  checkstatus_->setText(!checked_ ? QStringLiteral("Not tested")
                        : same    ? testedtext()
                                  : QStringLiteral("Changed since the test"));
}

QString MainWindow::testedtext() const {
  if (quicksolvestate_ == QuickSolve::unsolvable) return QStringLiteral("Tested: unsolvable");
  const size_t n = checkresult_.problems.size();
  if (n > 0) return QStringLiteral("Tested: %1 %2").arg(n).arg(n == 1 ? "problem" : "problems");
  switch (quicksolvestate_) {
    case QuickSolve::running: return QStringLiteral("Tested: no problems, solving...");
    case QuickSolve::solved:
      return QStringLiteral("Tested: solvable in %1 %2")
          .arg(quickpushes_)
          .arg(quickpushes_ == 1 ? "push" : "pushes");
    case QuickSolve::unsolvable:
    case QuickSolve::unknown:
      return QStringLiteral("Tested: no problems; no solution found in %1 s").arg(kCheckSeconds);
    case QuickSolve::none: break;
  }
  return QStringLiteral("Tested: no problems");
}

QString MainWindow::statustext() const {
  return QStringList{cellstatus_->text(), countstatus_->text(), checkstatus_->text(),
                     statusBar()->currentMessage()}
      .join(" | ");
}

void MainWindow::exportlevel() {
  if (!panel_) return;
  auto name = dialogs_.savefile("XSB collections (*.xsb)|*.xsb|", qpath(customfolder_ / "levels.xsb"));
  if (!name) return;
  std::string error;
  int dropped = 0;
  if (!exportxsb(topath(*name), doc_, error, &dropped)) {
    dialogs_.message(QStringLiteral("Can't export level! ") + QString::fromStdString(error));
    return;
  }
  say(dropped == 0 ? QStringLiteral("Added to %1").arg(*name)
                   : QStringLiteral("Added to %1; %2 objects have no XSB form and were left out")
                         .arg(*name)
                         .arg(dropped));
}

void MainWindow::say(const QString& text) { statusBar()->showMessage(text, 8000); }

void MainWindow::help() {
  if (!help_) {
    help_ = new HelpWindow(this);
    help_->setAttribute(Qt::WA_DeleteOnClose);
  }
  help_->show();
  help_->placebeside(frameGeometry());
  help_->raise();
}

void MainWindow::about() {
  dialogs_.message(QStringLiteral("    Quillmap %1\r\n%2\r\nFree software under the %3.")
                       .arg(vardelo::kVersion)
                       .arg("Written by the Vardelo team: levels, game and editor of our own.")
                       .arg(vardelo::kLicenceLine));
}

}  // namespace quillmap
