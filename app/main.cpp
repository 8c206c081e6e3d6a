// vardelo: the game. Its files lie in the data folders of core/folderchoice.h:
// the program's own folder in the assembled play/ folder, the installed data
// and the user's data folder otherwise.
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/datafolders.h"
#include "app/menuentry.h"
#include "core/version.h"
#include "players/playerwindows.h"
#include "presentation/gamecontroller.h"
#include "presentation/gamewindow.h"
#include "presentation/heapreturn.h"
#include "presentation/hintcontrol.h"
#include "presentation/quitsignals.h"

namespace {

// A failure that ends the game before it starts: on standard error, and in
// a message box wherever one can be seen.
// A line of standard error as a sentence for a message box.
QString sentence(const std::string& line) {
  QString text = QString::fromStdString(line);
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  return text;
}

int fail(const std::string& what) {
  std::fprintf(stderr, "vardelo: %s\n", what.c_str());
  if (QGuiApplication::platformName() != QLatin1String("offscreen"))
    QMessageBox::critical(nullptr, QStringLiteral("Vardelo"), sentence(what));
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
  vardelo::matchmenuentry(QStringLiteral("vardelo"));
  const vardelo::DataFolder files = vardelo::programfolders();
  if (!vardelo::holdsshippeddata(files.shippedroot())) {
    const std::filesystem::path here = QCoreApplication::applicationDirPath().toStdString();
    return fail("no levels found in " + (here / "levels").string() + " nor in " +
                (vardelo::installedshipped(here) / "levels").string());
  }
  std::vector<std::string> notes;
  if (std::string problem = vardelo::preparefolder(files, &notes); !problem.empty()) return fail(problem);
  for (const std::string& note : notes) {
    std::fprintf(stderr, "vardelo: %s\n", note.c_str());
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
      QMessageBox::information(nullptr, QStringLiteral("Vardelo"), sentence(note));
  }
  vardelo::GameWindow window(files);
  vardelo::PlayerWindows& players = vardelo::attachplayers(window);
  new vardelo::HintControl(window);  // owned by the window
  new vardelo::GameController(window);  // owned by the window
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
  // `vardelo FILE`: a collection to open in the level browser's Collections.
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() > 1) players.opencollection(arguments.at(1).toStdString());
  return app.exec();
}
