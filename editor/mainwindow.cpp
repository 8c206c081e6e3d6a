#include "editor/mainwindow.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <filesystem>

#include "editor/canvas.h"
#include "editor/helpwindow.h"
#include "editor/levelio.h"
#include "editor/toolspanel.h"
#include "editor/xsbimport.h"

#ifndef QUILLMAP_VERSION_MAJOR
#define QUILLMAP_VERSION_MAJOR 1
#define QUILLMAP_VERSION_MINOR 0
#endif

namespace quillmap {
namespace {

std::filesystem::path topath(const QString& name) { return std::filesystem::path(name.toStdString()); }

QMdiSubWindow* child(QMdiArea* area, QWidget* widget, QPoint at) {
  auto* win = area->addSubWindow(widget, Qt::SubWindow | Qt::CustomizeWindowHint |
                                             Qt::WindowTitleHint);
  win->setWindowTitle(widget->windowTitle());
  win->move(at);
  return win;
}

}  // namespace

MainWindow::MainWindow(Dialogs& dialogs, const vardelo::SpriteSheet& sprites, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), sprites_(sprites) {
  setWindowTitle(QStringLiteral("Quillmap"));
  area_ = new QMdiArea(this);
  area_->setObjectName("area");
  area_->setBackground(QColor(0, 192, 192));
  setCentralWidget(area_);
  buildmenu();
  resize(1010, 800);
}

MainWindow::~MainWindow() {
  // The children refer to the document; they go first.
  delete canvaswin_;
  delete panelwin_;
}

void MainWindow::buildmenu() {
  auto add = [this](QMenu* menu, const char* name, const QString& caption, bool enabled,
                    void (MainWindow::*run)()) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    a->setEnabled(enabled);
    if (run) connect(a, &QAction::triggered, this, run);
    return a;
  };
  QMenu* f = menuBar()->addMenu(QStringLiteral("&File"));
  f->menuAction()->setObjectName("f");
  add(f, "nl", "&New level", true, &MainWindow::newlevel);
  add(f, "ll", "&Load level", true, &MainWindow::loadlevel);
  add(f, "lxsb", "Load xsb-level", true, &MainWindow::importxsb);
  add(f, "cl", "&Close level", false, &MainWindow::closelevel);
  f->addSeparator();
  add(f, "sl", "&Save level", false, &MainWindow::savelevel);
  f->addSeparator();
  QAction* e = add(f, "e", "E&xit", true, nullptr);
  connect(e, &QAction::triggered, this, [] { QCoreApplication::quit(); });

  QMenu* b = menuBar()->addMenu(QStringLiteral("&Background color"));
  b->menuAction()->setObjectName("b");
  b->menuAction()->setEnabled(false);
  const std::pair<const char*, QColor> colours[] = {
      {"White", Canvas::kWhite}, {"Gray", Canvas::kGray}, {"Black", Canvas::kBlack}};
  for (const auto& [caption, colour] : colours) {
    QAction* a = b->addAction(caption);
    a->setObjectName(QString(caption).toLower());
    connect(a, &QAction::triggered, this, [this, colour] {
      if (canvas_) canvas_->setbackground(colour);
    });
  }
  QAction* h = menuBar()->addAction(QStringLiteral("&Help"));
  h->setObjectName("h");
  connect(h, &QAction::triggered, this, &MainWindow::help);
  QAction* a = menuBar()->addAction(QStringLiteral("&About"));
  a->setObjectName("a");
  connect(a, &QAction::triggered, this, &MainWindow::about);
}

QAction* MainWindow::entry(const QString& name) const {
  for (QAction* a : findChildren<QAction*>())
    if (a->objectName() == name) return a;
  return nullptr;
}

void MainWindow::opencanvas() {
  doc_.player.x = doc_.player.y = -20;
  doc_.player.shown = false;
  panel_ = new ToolsPanel(doc_, dialogs_);
  canvas_ = new Canvas(doc_, *panel_, dialogs_, sprites_);
  canvaswin_ = child(area_, canvas_, QPoint(360, 60));
  canvaswin_->setWindowTitle(QString::fromStdString(doc_.levelname));
  panelwin_ = child(area_, panel_, QPoint(20, 33));
  connect(panel_, &ToolsPanel::titlechanged, canvaswin_, &QWidget::setWindowTitle);
  connect(panel_, &ToolsPanel::changed, canvas_, qOverload<>(&QWidget::update));
  connect(panel_, &ToolsPanel::gridchanged, this, &MainWindow::applygrid);
  connect(panel_, &ToolsPanel::saveenabled, this, [this] { entry("sl")->setEnabled(true); });
  canvaswin_->show();
  panelwin_->show();
  // Shown windows take a default size: fit the panel to its contents so that
  // it ends left of the canvas.
  panelwin_->adjustSize();
  panelwin_->resize(panelwin_->minimumSizeHint().width(), panelwin_->height());
  applygrid(panel_->gridon());
  entry("cl")->setEnabled(true);
  entry("b")->setEnabled(true);
}

void MainWindow::applygrid(bool on) {
  if (!canvaswin_) return;
  canvaswin_->resize(on ? Canvas::kGridSize : Canvas::kPlainSize);
  canvas_->setgrid(on);
}

void MainWindow::closelevel() {
  if (canvaswin_ || panelwin_) {
    delete panelwin_;
    delete canvaswin_;
    panelwin_ = canvaswin_ = nullptr;
    panel_ = nullptr;
    canvas_ = nullptr;
  }
  entry("sl")->setEnabled(false);
  entry("cl")->setEnabled(false);
  entry("b")->setEnabled(false);
  doc_.reset();
}

void MainWindow::newlevel() {
  closelevel();
  opencanvas();
}

void MainWindow::loadlevel() {
  closelevel();
  auto name = dialogs_.openfile("Vardelo levels (*.level)|*.level|XSB-files (*.xsb)|*.xsb");
  EditorDocument loaded;
  LevelSettings settings;
  std::string error;
  // A file that fails to read opens nothing: half a level saved over the
  // file would lose the rest of it.
  if (!name || !quillmap::loadlevel(topath(*name), loaded, settings, error)) {
    dialogs_.message(kCantLoad);
    return;
  }
  doc_ = loaded;
  const Item player = doc_.player;
  opencanvas();
  doc_.player = player;
  panel_->showlevel(settings);
  canvas_->update();
}

void MainWindow::importxsb() {
  closelevel();
  opencanvas();
  doc_.reset();
  auto name = dialogs_.openfile("XSB-files (*.xsb)|*.xsb");
  if (!name) {
    dialogs_.message(kNotValidXsb);
    return;
  }
  const bool complete = importxsbfile(doc_, topath(*name), [this](const std::string& text) {
    dialogs_.message(QString::fromStdString(text));
  });
  if (complete) panel_->shownamee();
  canvas_->update();
}

void MainWindow::savelevel() {
  entry("sl")->setEnabled(false);
  if (!panel_) return;
  auto name = dialogs_.savefile("Level Files (*.level)|*.level|");
  std::string error;
  if (!name ||
      !quillmap::savelevel(withlevelextension(topath(*name)), doc_, panel_->settings(), error))
    dialogs_.message(kCantSave);
}

void MainWindow::help() {
  if (!help_) {
    help_ = new HelpWindow(this);
    help_->setAttribute(Qt::WA_DeleteOnClose);
    help_->move(geometry().topRight() + QPoint(8, 0));
  }
  help_->show();
  help_->raise();
}

void MainWindow::about() {
  dialogs_.message(QStringLiteral("    Quillmap %1.%2\r\n%3")
                       .arg(QUILLMAP_VERSION_MAJOR)
                       .arg(QUILLMAP_VERSION_MINOR)
                       .arg("Written by the Vardelo team: levels, game and editor of our own."));
}

}  // namespace quillmap
