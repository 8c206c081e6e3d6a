// quillmap: the level editor of vardelo.
#include <QApplication>

#include "editor/mainwindow.h"
#include "editor/qtdialogs.h"
#include "presentation/spritesheet.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  vardelo::SpriteSheet sprites;
  quillmap::QtDialogs dialogs;
  quillmap::MainWindow window(dialogs, sprites);
  dialogs.setparent(&window);
  window.show();
  return app.exec();
}
