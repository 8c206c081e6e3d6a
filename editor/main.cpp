// quillmap: the level editor of vardelo. It finds the game's folders as
// the game does (core/folderchoice.h).
#include <QApplication>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "app/datafolders.h"
#include "app/menuentry.h"
#include "core/version.h"
#include "editor/mainwindow.h"
#include "editor/qtdialogs.h"
#include "presentation/quitsignals.h"
#include "presentation/spritesheet.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::fputs(vardelo::versiontext("quillmap").c_str(), stdout);
    return 0;
  }
  QApplication app(argc, argv);
  vardelo::matchmenuentry(QStringLiteral("quillmap"));
  vardelo::SpriteSheet sprites;
  quillmap::QtDialogs dialogs;
  quillmap::MainWindow window(dialogs, sprites);
  const vardelo::DataFolder files = vardelo::programfolders();
  // "Play level" plays with the game's own sounds.
  window.setsoundfolder(files.shippedroot() / "data");
  window.setshippedfolder(files.shippedlevels());
  // Beside the game's own files: every data folder has its own recent files.
  window.setsettingsfile(QString::fromStdString((files.root / "quillmap.ini").string()));
  dialogs.setparent(&window);
  // Levels saved into the custom folder of the game's written folder appear
  // in its level browser, so the first dialog opens there.
  std::error_code ec;
  if (vardelo::holdsshippeddata(files.shippedroot()) &&
      (std::filesystem::create_directories(files.custom(), ec), !ec)) {
    window.setcustomfolder(files.custom());
    dialogs.setfolder(QString::fromStdString(files.custom().string()));
  }
  window.show();
  // Unsaved work that a crash or a logout left is offered first; then
  // quillmap FILE opens FILE (a level, or an XSB file to import).
  window.setrecoveryfolder(files.root);
  const bool restored = window.offerrecovery();
  const QStringList args = app.arguments();
  if (args.size() > 1 && !restored) window.openfile(args.at(1));
  // A logout or a kill ends the editor without losing a change.
  vardelo::QuitSignals quitsignals([&window](int) {
    window.endsession();
    QApplication::quit();
  });
  return app.exec();
}
