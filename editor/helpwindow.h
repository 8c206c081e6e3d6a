#pragma once
// "Help": the limits of the level format and hints on the objects.
#include <QWidget>

namespace quillmap {

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent = nullptr);
};

}  // namespace quillmap
