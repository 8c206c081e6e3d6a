#include "editor/mainwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLocale>
#include <QMenuBar>
#include <QProgressDialog>
#include <QScreen>
#include <QStatusBar>
#include <cctype>
#include <filesystem>

#include "core/version.h"
#include "editor/canvas.h"
#include "editor/helpwindow.h"
#include "editor/levelcheck.h"
#include "editor/levelio.h"
#include "editor/playwindow.h"
#include "editor/toolspanel.h"
#include "editor/xsbimport.h"

namespace quillmap {
namespace {

std::filesystem::path topath(const QString& name) { return std::filesystem::path(name.toStdString()); }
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
    : QMainWindow(parent), dialogs_(dialogs), sprites_(sprites), history_(doc_) {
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
  connect(&history_, &History::modifiedchanged, this, &MainWindow::updatetitle);
  updatetitle();
  resize(1010, 800);
}

MainWindow::~MainWindow() {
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
  add(f, "closelevel", "&Close level", false, &MainWindow::closelevel, QKeySequence(Qt::CTRL | Qt::Key_W));
  f->addSeparator();
  add(f, "savelevel", "&Save level", false, [this] { savelevel(); }, QKeySequence::Save);
  add(f, "saveas", "Save level &as...", false, [this] { savelevelas(); },
      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  f->addSeparator();
  add(f, "exit", "E&xit", true, [this] { close(); }, QKeySequence(Qt::CTRL | Qt::Key_Q));
  buildeditmenu();
  buildtoolsmenu();
  buildlevelmenu();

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
    });
  }
  QAction* h = menuBar()->addAction(QStringLiteral("&Help"));
  h->setObjectName("help");
  h->setShortcut(QKeySequence::HelpContents);
  connect(h, &QAction::triggered, this, &MainWindow::help);
  QAction* a = menuBar()->addAction(QStringLiteral("&About"));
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
  e->addSeparator();
  QAction* del = e->addAction(QStringLiteral("&Delete object"));
  del->setObjectName("delete");
  del->setShortcut(QKeySequence::Delete);
  // Only while the canvas has the focus: a field keeps its own Delete key.
  del->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(del, &QAction::triggered, this, [this] {
    if (panel_) panel_->deleteselected();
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
  t->addSeparator();
  QAction* links = t->addAction(QStringLiteral("Show &links"));
  links->setObjectName("links");
  links->setCheckable(true);
  links->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
  connect(links, &QAction::toggled, this, [this](bool on) {
    if (canvas_) canvas_->setlinks(on);
  });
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
  QAction* stop = l->addAction(QStringLiteral("S&top playback"));
  stop->setObjectName("stopplay");
  stop->setEnabled(false);
  connect(stop, &QAction::triggered, this,
          [this] { stopplayback(QStringLiteral("The playback was stopped.")); });
  connect(&playtimer_, &QTimer::timeout, this, &MainWindow::playbackstep);
  connect(&solve_, &SolveRun::finished, this, &MainWindow::solved);
  connect(&solve_, &SolveRun::tick, this, [this](double seconds, uint64_t nodes) {
    if (!progress_) return;
    progress_->setLabelText(
        QStringLiteral("Searching for a solution...\n%1 positions looked at, %2 s of at most %3 s")
            .arg(QLocale().toString(static_cast<qulonglong>(nodes)))
            .arg(static_cast<int>(seconds))
            .arg(solveseconds_));
    // The bar fills with the time the search may take.
    progress_->setMaximum(100);
    progress_->setValue(std::min(99, static_cast<int>(100 * seconds / solveseconds_)));
  });
  // The check adds a line when the solver finds no solution at all.
  connect(&quicksolve_, &SolveRun::finished, this, [this](const solver::FileResult& r) {
    if (panel_ && r.readable && r.search.outcome == solver::Outcome::unsolvable)
      panel_->addcheckline(QStringLiteral("The solver finds no solution for this level."));
  });
}

QAction* MainWindow::entry(const QString& name) const {
  for (QAction* a : findChildren<QAction*>())
    if (a->objectName() == name) return a;
  return nullptr;
}

void MainWindow::opencanvas() {
  panel_ = new ToolsPanel(history_, dialogs_);
  canvas_ = new Canvas(history_, *panel_, dialogs_, sprites_);
  canvaswin_ = child(area_, canvas_, QPoint(360, 60));
  panelwin_ = child(area_, panel_, QPoint(20, 33));
  connect(panel_, &ToolsPanel::gridchanged, this, &MainWindow::applygrid);
  connect(panel_, &ToolsPanel::notice, this, &MainWindow::say);
  connect(panel_, &ToolsPanel::handback, canvas_, [this] { canvas_->setFocus(); });
  connect(panel_, &ToolsPanel::checked, this, [this](const LevelCheck& result) {
    entry("savelevel")->setEnabled(true);
    entry("saveas")->setEnabled(true);
    checked_ = doc_;
    checked_->selection.reset();
    updatestatus();
    quicksolve_.abandon();
    std::string error;
    if (result.errors == 0) quicksolve_.start(doc_, kCheckSeconds, error);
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
  for (const char* on : {"closelevel", "background", "play", "solve"}) entry(on)->setEnabled(true);
  canvas_->setFocus();
  documentchanged();
}

void MainWindow::applygrid(bool on) {
  if (!canvaswin_) return;
  canvaswin_->resize(on ? Canvas::kGridSize : Canvas::kPlainSize);
  canvas_->setgrid(on);
}

void MainWindow::shutcanvas() {
  stopplayback({});
  delete panelwin_;
  delete canvaswin_;
  panelwin_ = canvaswin_ = nullptr;
  panel_ = nullptr;
  canvas_ = nullptr;
  for (const char* off : {"savelevel", "saveas", "closelevel", "background", "play", "solve"}) entry(off)->setEnabled(false);
  quicksolve_.abandon();
  solve_.abandon();
  delete progress_;
  doc_.reset();
  file_.clear();
  checked_.reset();
  cell_.clear();
  history_.restart();
}

bool MainWindow::mayclose() {
  if (!canvas_ || !history_.modified()) return true;
  switch (dialogs_.savechanges(QStringLiteral("Save changes?"))) {
    case Answer::save: return savelevel();
    case Answer::discard: return true;
    case Answer::cancel: return false;
  }
  return false;
}

void MainWindow::closeEvent(QCloseEvent* e) {
  if (mayclose()) {
    if (help_) help_->close();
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
  EditorDocument loaded;
  std::string error;
  // A file that fails to read changes nothing: the open level stays.
  if (!quillmap::loadlevel(topath(*name), loaded, error)) {
    dialogs_.message(withreason(kCantLoad, error));
    return;
  }
  shutcanvas();
  doc_ = std::move(loaded);
  file_ = topath(*name);
  history_.restart();
  opencanvas();
  say(QStringLiteral("Loaded %1").arg(*name));
}

void MainWindow::importxsb() {
  if (!mayclose()) return;
  auto name = dialogs_.openfile("XSB-files (*.xsb)|*.xsb");
  if (!name) return;
  std::string error;
  auto maps = readxsbfile(topath(*name), error);
  if (maps && maps->empty()) error = name->toStdString() + ": the file holds no map";
  if (!maps || maps->empty()) {
    dialogs_.message(withreason(kNotValidXsb, error));
    return;
  }
  size_t pick = 0;
  if (maps->size() > 1) {
    QStringList items;
    for (size_t i = 0; i < maps->size(); ++i)
      items << QString::fromStdString(xsbdescription((*maps)[i], static_cast<int>(i + 1)));
    auto chosen = dialogs_.choose(QStringLiteral("The file holds %1 levels. Import which?")
                                      .arg(maps->size()),
                                  items);
    if (!chosen) return;
    pick = static_cast<size_t>(*chosen);
  }
  EditorDocument imported;
  const XsbResult r = buildxsb((*maps)[pick], imported);
  if (!r.ok) {
    dialogs_.message(withreason(kNotValidXsb, name->toStdString() + ": " + r.reason));
    return;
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
  say(QStringLiteral("Imported %1").arg(*name));
}

bool MainWindow::savelevel() {
  if (!panel_) return false;
  if (!file_.empty()) return saveto(file_);
  return savelevelas();
}

bool MainWindow::savelevelas() {
  if (!panel_) return false;
  // The level name only suggests a file name: any character that could
  // make it a path of its own (a separator, a leading dot) is replaced.
  std::string stem;
  for (char c : doc_.levelname) {
    const bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '-' ||
                       c == '_' || static_cast<unsigned char>(c) >= 0x80;
    stem += plain ? c : '_';
  }
  if (stem.empty() || stem.find_first_not_of(' ') == std::string::npos) stem = "level";
  const QString suggested = qpath(customfolder_ / (stem + ".level"));
  auto name = dialogs_.savefile("Level Files (*.level)|*.level|", suggested);
  if (!name) return false;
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
    keep = dialogs_.ask(QStringLiteral("%1 has been played. Keep %2 and its best solution?\n"
                                         "No starts them anew.")
                              .arg(qpath(path.filename()), what));
    if (keep && played) record = *played;
  }
  std::string error;
  if (!quillmap::savelevel(path, doc_, error, record)) {
    dialogs_.message(withreason(kCantSave, error));
    return false;
  }
  if (hassolution && !keep) std::filesystem::remove(solution, ec);
  file_ = path;
  history_.setclean();
  // Saving needs a new check, as before.
  entry("savelevel")->setEnabled(false);
  say(QStringLiteral("Saved %1").arg(qpath(path)));
  return true;
}

void MainWindow::playlevel() {
  if (!canvas_) return;
  QString error;
  if (!quillmap::playlevel(doc_, soundfolder_, dialogs_, frameGeometry(), error))
    dialogs_.message(QStringLiteral("Can't play level!\n") + error);
}

void MainWindow::solvelevel() {
  if (!canvas_ || solve_.running()) return;
  std::string error;
  if (!solve_.start(doc_, solveseconds_, error)) {
    dialogs_.message(QString::fromStdString(error));
    return;
  }
  solvedfor_ = doc_;
  progress_ = new QProgressDialog(QStringLiteral("Searching for a solution..."),
                                  QStringLiteral("Cancel"), 0, 0, this);
  progress_->setObjectName("solving");
  progress_->setWindowTitle(QStringLiteral("Solve level"));
  progress_->setAttribute(Qt::WA_DeleteOnClose);
  progress_->setMinimumDuration(0);
  connect(progress_, &QProgressDialog::canceled, this, [this] {
    solve_.abandon();
    say(QStringLiteral("The search was stopped."));
    if (progress_) progress_->close();
  });
  progress_->show();
}

void MainWindow::solved(const solver::FileResult& result) {
  if (progress_) {
    progress_->blockSignals(true);  // closing is no Cancel
    progress_->close();
  }
  QString text = resulttext(result, solveseconds_);
  if (!result.search.note.empty() && result.search.outcome == solver::Outcome::unknown)
    text += "\n" + QString::fromStdString(result.search.note);
  say(text.section('\n', 0, 0));
  if (result.readable && result.search.outcome == solver::Outcome::solved) {
    // The solution belongs to the level as it was searched.
    const EditorDocument level = solvedfor_ ? *solvedfor_ : doc_;
    const auto where = dialogs_.choose(text + "\nPlay the solution back:",
                                       {QStringLiteral("On the canvas"), QStringLiteral("In the game window")});
    if (!where) return;
    if (*where == 0) {
      playsolution(level, result.search.keys);
      return;
    }
    QString error;
    if (!quillmap::playlevel(level, soundfolder_, dialogs_, frameGeometry(), error, result.search.keys))
      dialogs_.message(QStringLiteral("Can't play level!\n") + error);
    return;
  }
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

void MainWindow::documentchanged() {
  stopplayback(QStringLiteral("The playback stopped: the level changed."));
  if (panel_) panel_->refresh();
  if (canvas_) {
    canvaswin_->setWindowTitle(doc_.levelname.empty() ? QStringLiteral("(no name)")
                                                      : QString::fromStdString(doc_.levelname));
    canvas_->update();
  }
  updatetitle();
  updatestatus();
}

void MainWindow::updatetitle() {
  QString title = QStringLiteral("Quillmap");
  if (canvas_) {
    const QString name = doc_.levelname.empty() ? QStringLiteral("(no name)")
                                                : QString::fromStdString(doc_.levelname);
    title += " - " + name + "[*]";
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
                        : same    ? QStringLiteral("Tested")
                                  : QStringLiteral("Changed since the test"));
}

QString MainWindow::statustext() const {
  return QStringList{cellstatus_->text(), countstatus_->text(), checkstatus_->text(),
                     statusBar()->currentMessage()}
      .join(" | ");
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
