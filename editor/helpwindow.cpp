#include "editor/helpwindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmap {
namespace {

QGroupBox* group(QWidget* parent, const char* caption, const QStringList& lines) {
  auto* box = new QGroupBox(caption, parent);
  auto* layout = new QVBoxLayout(box);
  layout->setSpacing(2);
  for (const auto& line : lines) {
    auto* label = new QLabel(line, box);
    label->setWordWrap(true);
    layout->addWidget(label);
  }
  return box;
}

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setWindowTitle(QStringLiteral("Help"));
  setObjectName("help");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group(this, "Item count limitations",
                          {"Wall: 500", "Water: 500", "Box: 300", "Box place: 100", "Hole: 25",
                           "Door: 25", "Door button: 25", "Wall button: 25", "Teleport: 26",
                           "Exit: 10", "Text: 25", "Player: 1"}));
  layout->addWidget(group(this, "Other limitations",
                          {"Time limit: 3540s", "Boxes to hole: 300",
                           "Level name lenght: 25 characters",
                           "Maximum font size for text object: 50"}));
  layout->addWidget(group(
      this, "Item help",
      {"When using teleports you must always place two teleports. Teleports work in pairs. "
       "Teleport 1 teleports player to teleport 2 and teleport 2 teleports player to teleport 1.",
       "You have to assing target coordinates when using door or wall button.",
       "You must test level (Count && test button) before you can save a level.",
       "You can change text by pressing right mouse button on top of a text object.",
       "Put custom made levels into directory ...Vardelo\\levels\\custom\\"}));
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  close->setObjectName("Close");
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  layout->addWidget(close);
  resize(420, 640);
}

}  // namespace quillmap
