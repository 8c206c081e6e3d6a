// vardelo: the game. Its files lie in the data folders of core/folderchoice.h:
// the program's own folder in the assembled play/ folder, the installed data
// and the user's data folder otherwise.
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <cstdio>

#include "app/datafolders.h"
#include "players/playerwindows.h"
#include "presentation/gamewindow.h"
#include "presentation/heapreturn.h"
#include "presentation/hintcontrol.h"
#include "presentation/quitsignals.h"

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
  // A logout or Ctrl+C ends the game as its Exit command does: the settings
  // kept, the lock and the socket removed.
  vardelo::QuitSignals quitsignals([&window](int) { window.endgame(); });
  if (!window.startup()) {
    if (window.startfailure().empty()) return 0;  // another copy is running
    if (window.startfailureshown()) {
      std::fprintf(stderr, "vardelo: %s\n", window.startfailure().c_str());
      return 1;
    }
    return fail(window.startfailure());
  }
  window.show();
  return app.exec();
}
