// The floor of the game's start-up and idle figures (bench/startup.sh): a
// bare Qt 6 window of the game's size that opens SDL2_mixer as the game
// does, with the same libraries loaded and nothing drawn.
#include <QApplication>
#include <QWidget>

#include "presentation/sdlwavemix.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  vardelo::SdlWaveMix mixer;
  const uint32_t session = mixer.opensession();
  QWidget window;
  window.setWindowTitle("Floor");
  window.setFixedSize(728, 559);
  window.show();
  const int result = app.exec();
  if (session != 0) mixer.closesession(session);
  return result;
}
