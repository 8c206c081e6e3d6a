#include "editor/helpwindow.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "editor/fieldranges.h"
#include "editor/fieldrules.h"
#include "editor/kind.h"
#include "editor/tool.h"

namespace quillmap {
namespace {

QGroupBox* group(QWidget* parent, const char* caption, const QStringList& lines) {
  auto* box = new QGroupBox(caption, parent);
  auto* layout = new QVBoxLayout(box);
  layout->setSpacing(2);
  for (const auto& line : lines) {
    auto* label = new QLabel(line, box);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label);
  }
  return box;
}

QStringList capacities() {
  // In the order the help has always listed them, from the one table.
  const Kind order[] = {Kind::wall,    Kind::water,    Kind::box,     Kind::boxplace,
                        Kind::hole,    Kind::door,     Kind::dbutton, Kind::wbutton,
                        Kind::teleport, Kind::exit,    Kind::text,    Kind::player};
  QStringList lines;
  for (Kind k : order) lines << QStringLiteral("%1: %2").arg(kindname(k)).arg(capacity(k));
  return lines;
}

QStringList keys() {
  QStringList lines{"Ctrl+N new level, Ctrl+O load, Ctrl+S save, Ctrl+Shift+S save as, "
                    "Ctrl+W close, Ctrl+Q exit.",
                    "Ctrl+Z undo, Ctrl+Y redo, Delete deletes the selected object, Ctrl+L "
                    "shows the links of buttons and teleports.",
                    "F5 plays the level in the game window, F6 solves it. A solution played "
                    "back on the level stops with Esc or a click."};
  QStringList tools;
  for (const ToolInfo& t : kTools) tools << QStringLiteral("%1 %2").arg(t.key, t.caption);
  lines << "Tools: " + tools.join(", ") + ".";
  return lines;
}

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setWindowTitle(QStringLiteral("Help"));
  setObjectName("help");
  auto* outer = new QVBoxLayout(this);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* page = new QWidget(scroll);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(group(page, "Item count limitations", capacities()));
  layout->addWidget(
      group(page, "Other limitations",
            {QStringLiteral("Time limit: %1s").arg(kTimeRange.max),
             QStringLiteral("Boxes to hole: %1").arg(kHolesRange.max),
             QStringLiteral("Level name length: %1 characters").arg(kMaxLevelName),
             QStringLiteral("Maximum font size for text object: %1").arg(kTextSizeRange.max)}));
  layout->addWidget(group(
      page, "Item help",
      {"When using teleports you must always place two teleports. Teleports work in pairs. "
       "Teleport 1 teleports player to teleport 2 and teleport 2 teleports player to teleport 1.",
       "You have to assign target coordinates when using door or wall button.",
       "Pick a button's target with Pick under Selected object and a click on its door (or "
       "wall), or drag the button onto it with the Pointer.",
       "You must test level (Count & test button) before you can save a level.",
       "Save tests the level itself when it has changed since its last test: what the test "
       "finds stops that save and shows in the status bar; the next save saves the level as it is.",
       "You can change text by pressing right mouse button on top of a text object.",
       "Put custom made levels into the folder levels/custom of the game.",
       "A level without an exit ends on the push that lands its last box (the numbered levels "
       "need an exit)."}));
  layout->addWidget(group(
      page, "Drawing",
      {"Drag with a tool to paint a line of objects; Shift+drag fills a rectangle (walls: "
       "its outline, with Ctrl its inside too).",
       "Drag with the right mouse button, or with the Eraser, to remove objects; with Shift, "
       "everything in the rectangle goes.",
       "F fills the empty floor under the pointer with the kind of the tool (walls, water...).",
       "The arrow keys move the selected object by a cell.",
       "With the Pointer, a drag on empty floor chooses a rectangle: drag it (or use the arrow "
       "keys) to move what it holds, Delete empties it, Ctrl+C, Ctrl+X and Ctrl+V copy, cut and "
       "paste it (into another level too, at the pointer). Esc lets it go.",
       "Ctrl+wheel or Ctrl+Plus and Ctrl+Minus zoom, Ctrl+0 shows the actual size, Ctrl+/ fits "
       "the board to the window.",
       "With the Pointer, drag an object to move it; a box or the player may go onto a box "
       "place, a button, a teleport or an exit. A click selects."}));
  layout->addWidget(group(page, "Keys", keys()));
  layout->addStretch();
  scroll->setWidget(page);
  outer->addWidget(scroll);
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  close->setObjectName("Close");
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  outer->addWidget(close);
  resize(440, 640);
}

void HelpWindow::placebeside(const QRect& main) {
  QScreen* screen = QGuiApplication::screenAt(main.center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  // The frame adds a title bar and borders to the size of the window.
  const QSize frame = frameGeometry().size().expandedTo(size());
  QSize want = frame.boundedTo(avail.size());
  if (want != frame) resize(size() - (frame - want));
  QPoint at = main.topRight() + QPoint(8, 0);
  if (at.x() + want.width() > avail.right()) at.setX(avail.right() - want.width());
  if (at.y() + want.height() > avail.bottom()) at.setY(avail.bottom() - want.height());
  at.setX(std::max(at.x(), avail.left()));
  at.setY(std::max(at.y(), avail.top()));
  move(at);
}

}  // namespace quillmap
