#include "editor/playwindow.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <algorithm>
#include <memory>

#include "core/playerfile.h"
#include "core/scratchfolder.h"
#include "editor/levelio.h"
#include "presentation/gamewindow.h"

namespace quillmap {
namespace {

constexpr const char* kStem = "play";
constexpr const char* kPlayer = "Designer";
constexpr int kPlaybackStep = 250;  // milliseconds a step

// Removes the folder once the window and its game are gone (children are
// deleted after their parent's own members).
class FolderKeeper : public QObject {
 public:
  FolderKeeper(std::unique_ptr<vardelo::ScratchFolder> folder, QObject* parent)
      : QObject(parent), folder_(std::move(folder)) {}

 private:
  std::unique_ptr<vardelo::ScratchFolder> folder_;
};

}  // namespace

void placewindow(QWidget& window, const QRect& over) {
  // Centred on the editor, then moved onto the editor's screen, so that its
  // title bar (and with it the window) stays within reach.
  QRect frame = window.frameGeometry();
  frame.moveCenter(over.center());
  QScreen* screen = QGuiApplication::screenAt(over.center());
  if (!screen) screen = window.screen();
  if (screen) {
    const QRect room = screen->availableGeometry();
    frame.moveLeft(std::max(room.left(), std::min(frame.left(), room.right() - frame.width() + 1)));
    frame.moveTop(std::max(room.top(), std::min(frame.top(), room.bottom() - frame.height() + 1)));
  }
  window.move(frame.topLeft());
}

vardelo::GameWindow* playlevel(const EditorDocument& doc, const std::filesystem::path& sounds,
                               vardelo::Dialogs& dialogs, const QRect& over, QString& error,
                               const std::string& solution) {
  auto folder = std::make_unique<vardelo::ScratchFolder>("quillmap-play");
  if (folder->path().empty()) {
    error = QStringLiteral("No folder for the game could be made.");
    return nullptr;
  }
  const std::filesystem::path root = folder->path();
  std::error_code ec;
  std::filesystem::create_directories(root / "levels" / "custom", ec);
  if (std::filesystem::is_directory(sounds, ec))
    std::filesystem::copy(sounds, root / "data", std::filesystem::copy_options::recursive, ec);
  std::string why;
  if (!savelevel(root / "levels" / "custom" / (std::string(kStem) + ".level"), doc, why)) {
    error = QString::fromStdString(why);
    return nullptr;
  }
  vardelo::GameWindowParts parts;
  parts.dialogs = &dialogs;
  auto* window = new vardelo::GameWindow(root, std::move(parts));
  window->setAttribute(Qt::WA_DeleteOnClose);
  new FolderKeeper(std::move(folder), window);
  // One window among the editor's: Exit closes it, and the chooser and the
  // browser of the game have no part in it.
  window->onquit = [window] { QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection); };
  window->onplayerbutton = [] {};
  const std::string level = std::string("custom\\") + kStem;
  // The designer's level from its start, played with the keys.
  auto play = [window, level] {
    vardelo::Game& game = window->game();
    game.runcompletion = true;
    game.state.moverecord.clear();
    game.state.levelno = vardelo::kCustomLevel;
    game.loadlevel(level);
    window->setinterval(vardelo::Timer::clock, 150);
    window->drawpanel();
    window->setFocus();
  };
  // The window holds the designer's level only. STOP (the Levels button
  // during and after a playback) would start the player's next numbered
  // level, which this folder does not hold: here it ends the playback and
  // puts the level on the field to be played. Levels without a playback
  // goes on with the level as it is, as a Back from the browser would.
  auto replay = std::make_shared<bool>(false);
  QObject::connect(window->button(vardelo::Button::newlevel), &QAbstractButton::pressed, window,
                   [window, replay] {
                     vardelo::Game& game = window->game();
                     if (!game.state.solutionplaying) return;
                     game.state.solutionplaying = false;
                     window->setinterval(vardelo::Timer::solution, 0);
                     for (auto b : {vardelo::Button::player, vardelo::Button::about, vardelo::Button::retry})
                       window->setenabled(b, true);
                     *replay = true;
                   });
  window->onshowbrowser = [window, replay, play] {
    if (*replay) {
      *replay = false;
      play();
      return;
    }
    window->resume();
  };
  window->onstarttimer = [window, solution, level, play] {
    vardelo::Game& game = window->game();
    if (!vardelo::readplayer(game.files, kPlayer)) vardelo::createplayer(game.files, kPlayer);
    game.state.playername = kPlayer;
    window->setEnabled(true);
    game.state.levelno = vardelo::kCustomLevel;
    if (!solution.empty()) {
      // The last position stays on the field for the designer to see.
      game.runcompletion = false;
      game.startplayback(level, solution, kPlaybackStep);
      return;
    }
    play();
  };
  if (!window->startup()) {
    delete window;
    error = QStringLiteral("The game could not start.");
    return nullptr;
  }
  window->setWindowTitle(QStringLiteral("Vardelo - %1").arg(QString::fromStdString(doc.levelname)));
  placewindow(*window, over);
  window->show();
  return window;
}

}  // namespace quillmap
