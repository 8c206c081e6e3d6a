// vardelo: the game. Its files lie in the data folders of core/folderchoice.h:
// the program's own folder in the assembled play/ folder, the installed data
// and the user's data folder otherwise.
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstring>

#include "app/datafolders.h"
#include "core/version.h"
#include "players/playerwindows.h"
#include "presentation/gamewindow.h"
#include "presentation/heapreturn.h"
#include "presentation/hintcontrol.h"

namespace {

// A failure that ends the game before it starts: on standard error, and in
// a message box wherever one can be seen.
int fail(const std::string& what) {
  std::fprintf(stderr, "vardelo: %s\n", what.c_str());
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
    QString text = QString::fromStdString(what);  // a sentence in the box
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    QMessageBox::critical(nullptr, QStringLiteral("Vardelo"), text);
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::fputs(vardelo::versiontext("vardelo").c_str(), stdout);
    return 0;
  }
  vardelo::mapbigblocks();
  vardelo::preparehighdpi();
  QApplication app(argc, argv);
  const vardelo::DataFolder files = vardelo::programfolders();
  if (!vardelo::holdsshippeddata(files.shippedroot())) {
    const std::filesystem::path here = QCoreApplication::applicationDirPath().toStdString();
    return fail("no levels found in " + (here / "levels").string() + " nor in " +
                (vardelo::installedshipped(here) / "levels").string());
  }
  if (std::string problem = vardelo::preparefolder(files); !problem.empty()) return fail(problem);
  vardelo::GameWindow window(files);
  vardelo::attachplayers(window);
  new vardelo::HintControl(window);  // owned by the window
  if (!window.startup()) {
    if (!window.lockfailure().empty()) return fail(window.lockfailure());
    return 0;  // another copy is running
  }
  window.show();
  return app.exec();
}
