#include "core/headlessgame.h"

#include "core/highscores.h"

namespace vardelo {

HeadlessGame::HeadlessGame(const std::string& prefix)
    : HeadlessGame(std::make_unique<RecordingView>(), prefix) {}

HeadlessGame::HeadlessGame(std::unique_ptr<RecordingView> ownview, const std::string& prefix)
    : ownview_(std::move(ownview)), view(*ownview_), scratch_(std::in_place, prefix) {
  game_ = std::make_unique<Game>(view, clock, scratch_->path());
  view.attach(*game_);
  game_->runcompletion = false;
  if (!ready()) return;
  std::error_code ec;
  std::filesystem::create_directories(game_->files.custom(), ec);
  createhighscores(game_->files);
}

HeadlessGame::HeadlessGame(const DataFolder& folders)
    : ownview_(std::make_unique<RecordingView>()), view(*ownview_) {
  game_ = std::make_unique<Game>(view, clock, folders);
  view.attach(*game_);
}

std::filesystem::path HeadlessGame::customfile(const std::string& stem) const {
  return game_->files.custom() / (stem + ".level");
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
