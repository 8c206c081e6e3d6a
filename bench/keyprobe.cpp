// How long a key press takes to reach the screen: from the key event handed
// to the window until its frame has been painted and handed to the display,
// the median of many presses, for the game window on a level and for a bare
// window that paints a new 600 x 500 picture at every key (the floor).
//   keyprobe game|floor ZOOM [PRESSES]
// Run it on a real display (bench/keyscreen.sh starts one of its own).
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/playerfile.h"
#include "core/scratchfolder.h"
#include "presentation/gamewindow.h"
#include "tests/presentation/fakes.h"
#include "tests/support/asciilevel.h"
#include "bench/windowbench.h"

namespace {

using namespace vardelo;

// Counts the paints of the widget it watches.
struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// The floor: a window of the game's size whose field is a picture made anew
// and painted at every key.
class FloorWindow : public QWidget {
 public:
  explicit FloorWindow(int zoom) : field_(new QWidget(this)) {
    setFixedSize(728 * zoom, 559 * zoom);
    field_->setGeometry(0, 0, 600 * zoom, 500 * zoom);
    field_->installEventFilter(this);
    picture_ = QImage(600, 500, QImage::Format_RGB32);
    picture_.fill(Qt::darkGray);
  }
  QWidget* field() const { return field_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    picture_.fill(e->key() == Qt::Key_Left ? Qt::darkGray : Qt::gray);
    field_->update();
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == field_ && e->type() == QEvent::Paint) {
      QPainter p(field_);
      p.drawImage(field_->rect(), picture_);
      return true;
    }
    return false;
  }

 private:
  QWidget* field_;
  QImage picture_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: keyprobe game|floor ZOOM [PRESSES]\n");
    return 2;
  }
  const bool floor = std::string(argv[1]) == "floor";
  const int zoom = std::clamp(std::atoi(argv[2]), 1, 4);
  const int presses = argc > 3 ? std::max(10, std::atoi(argv[3])) : 400;

  const ScratchFolder scratch("vardelo-keyprobe");
  const auto& root = scratch.path();
  std::filesystem::create_directories(root / "levels" / "custom");
  const std::vector<std::string> rows = windowbench::fullboardrows(true);
  testlevel::write(root / "levels" / "1.level", testlevel::frompicture(rows));

  MixerLog log;
  FakeDialogs dialogs;
  std::unique_ptr<GameWindow> game;
  std::unique_ptr<FloorWindow> bare;
  QWidget* window = nullptr;
  QWidget* field = nullptr;
  if (floor) {
    bare = std::make_unique<FloorWindow>(zoom);
    window = bare.get();
    field = bare->field();
  } else {
    GameWindowParts parts;
    parts.mixer = std::make_unique<FakeWaveMix>(log);
    parts.dialogs = &dialogs;
    parts.nativelanguage = "English";
    parts.preferences = QString::fromStdString((root / "preferences.ini").string());
    game = std::make_unique<GameWindow>(root, std::move(parts));
    GameWindow* w = game.get();
    w->onquit = [] {};
    w->onstarttimer = [w] {
      createplayer(w->game().files, "Player");
      w->setEnabled(true);
      w->game().chooseplayer("Player", PlayerProfile{});
      w->resume();
    };
    if (!w->startup()) return 1;
    w->screenarea = [] { return QSize(4000, 3000); };
    w->setzoom(zoom);
    w->startuptick();
    window = w;
    // The field is the stage's first child: the picture widget.
    field = w->childAt(10 * zoom, 10 * zoom);
  }
  window->show();
  window->activateWindow();
  if (!QTest::qWaitForWindowExposed(window)) std::fprintf(stderr, "keyprobe: the window was never shown\n");
  QTest::qWait(300);
  PaintCounter counter;
  field->installEventFilter(&counter);

  std::vector<double> us;
  QElapsedTimer clock;
  for (int i = 0; i < presses; ++i) {
    const int painted = counter.paints;
    clock.start();
    QTest::keyClick(window, (i / 4) % 2 ? Qt::Key_Left : Qt::Key_Right);
    while (counter.paints == painted && clock.elapsed() < 1000) QCoreApplication::processEvents(QEventLoop::AllEvents);
    // The paint is handed to the display in the same pass; what is left of it goes now.
    QCoreApplication::processEvents();
    us.push_back(static_cast<double>(clock.nsecsElapsed()) / 1000.0);
  }
  std::sort(us.begin(), us.end());
  std::printf("%s zoom %d: key to screen median %.0f us, 90th %.0f us over %d presses\n", floor ? "floor" : "vardelo",
              zoom, us[us.size() / 2], us[us.size() * 9 / 10], presses);
  return 0;
}
