#include "core/headlessgame.h"

#include "core/highscores.h"

namespace vardelo {

HeadlessGame::HeadlessGame(const std::string& prefix) : scratch_(prefix) {
  game_ = std::make_unique<Game>(view, clock, scratch_.path());
  view.attach(*game_);
  game_->runcompletion = false;
  if (!ready()) return;
  std::error_code ec;
  std::filesystem::create_directories(scratch_.path() / "levels" / "custom", ec);
  createhighscores(game_->files);
}

std::filesystem::path HeadlessGame::customfile(const std::string& stem) const {
  return scratch_.path() / "levels" / "custom" / (stem + ".level");
}

bool HeadlessGame::addcustom(const std::filesystem::path& source, const std::string& stem,
                             std::error_code& error) {
  error.clear();
  if (!ready()) {
    error = std::make_error_code(std::errc::no_such_file_or_directory);
    return false;
  }
  std::filesystem::copy_file(source, customfile(stem),
                             std::filesystem::copy_options::overwrite_existing, error);
  return !error;
}

bool HeadlessGame::loadcustom(const std::string& stem) {
  game_->state.levelno = kCustomLevel;
  game_->loadlevel("custom\\" + stem);
  const bool loaded = game_->state.levelno == kCustomLevel && game_->state.fieldshown;
  view.deliverposted(*game_);
  return loaded;
}

void HeadlessGame::press(int code) {
  game_->keypress(code);
  view.deliverposted(*game_);
}

size_t HeadlessGame::playsolution(const std::string& digits) {
  size_t pressed = 0;
  for (char c : digits) {
    if (game_->solved) break;
    if (const int code = solutionkey(c)) press(code);
    ++pressed;
  }
  return pressed;
}

}  // namespace vardelo
