#include "presentation/soundplayer.h"

namespace vardelo {

const std::array<Sound, kSoundCount>& SoundPlayer::loadorder() {
  static const std::array<Sound, kSoundCount> order = {
      Sound::step,     Sound::stairs,   Sound::boxpush, Sound::boxfall,
      Sound::boxsplash, Sound::doorbutton, Sound::highscore, Sound::exitopen,
      Sound::exitshut, Sound::explosion, Sound::teleport, Sound::click};
  return order;
}

bool SoundPlayer::startup(const DataFolder& files) {
  mixer_ = library_.opensession();
  if (mixer_ == 0) return false;
  for (Sound s : loadorder())
    waves_[static_cast<int>(s)] = library_.openwave(mixer_, files.sound(soundname(s)).string().c_str(), 0, 0);
  library_.openchannels(mixer_, 8, 2);
  library_.setactive(mixer_, 1);
  return true;
}

SoundPlayer::Played SoundPlayer::play(Sound effect) {
  if (!library_.reachable()) return Played::unreachable;
  PlayRequest q;
  q.mixer = mixer_;
  q.wave = wave(effect);
  return library_.play(encode(q)) == 0 ? Played::yes : Played::refused;
}

void SoundPlayer::shutdown() {
  if (mixer_ == 0) return;
  library_.closechannels(mixer_, 0, 1);
  for (Sound s : loadorder()) library_.freewave(mixer_, wave(s));
  library_.closesession(mixer_);
  mixer_ = 0;
  waves_.fill(0);
}

}  // namespace vardelo
