#include "presentation/sdlwavemix.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>

namespace vardelo {

// The few functions of SDL and SDL_mixer the mixer needs, found by name.
struct SdlWaveMix::Api {
  void* sdl = nullptr;
  void* mixer = nullptr;
  decltype(&SDL_SetHint) SetHint = nullptr;
  decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
  decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
  decltype(&SDL_RWFromFile) RWFromFile = nullptr;
  decltype(&SDL_RWclose) RWclose = nullptr;
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_Pause) Pause = nullptr;
  decltype(&Mix_Resume) Resume = nullptr;

  static Api* load() {
    auto* a = new Api;
    a->sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    a->mixer = a->sdl ? dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL) : nullptr;
    bool ok = a->mixer != nullptr;
    auto find = [&](void* lib, auto& fn, const char* name) {
      if (!ok) return;
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
      ok = fn != nullptr;
    };
    find(a->sdl, a->SetHint, "SDL_SetHint");
    find(a->sdl, a->InitSubSystem, "SDL_InitSubSystem");
    find(a->sdl, a->QuitSubSystem, "SDL_QuitSubSystem");
    find(a->sdl, a->RWFromFile, "SDL_RWFromFile");
    find(a->sdl, a->RWclose, "SDL_RWclose");
    find(a->mixer, a->OpenAudio, "Mix_OpenAudio");
    find(a->mixer, a->CloseAudio, "Mix_CloseAudio");
    find(a->mixer, a->LoadWAV_RW, "Mix_LoadWAV_RW");
    find(a->mixer, a->FreeChunk, "Mix_FreeChunk");
    find(a->mixer, a->AllocateChannels, "Mix_AllocateChannels");
    find(a->mixer, a->PlayChannelTimed, "Mix_PlayChannelTimed");
    find(a->mixer, a->HaltChannel, "Mix_HaltChannel");
    find(a->mixer, a->Pause, "Mix_Pause");
    find(a->mixer, a->Resume, "Mix_Resume");
    if (!ok) {
      a->unload();
      delete a;
      return nullptr;
    }
    return a;
  }
  void unload() {
    if (mixer) dlclose(mixer);
    if (sdl) dlclose(sdl);
    mixer = sdl = nullptr;
  }
};

SdlWaveMix::SdlWaveMix() : api_(Api::load()) {}

SdlWaveMix::~SdlWaveMix() {
  if (session_) {
    closechannels(session_, 0, 1);
    for (uint32_t w = 1; w <= waves_.size(); ++w) freewave(session_, w);
    closesession(session_);
  }
  if (api_) {
    api_->unload();
    delete api_;
  }
}

uint32_t SdlWaveMix::opensession() {
  if (!api_ || session_) return 0;
  // Without this SDL takes over SIGINT and SIGTERM, and the game would no
  // longer end when the system asks it to.
  api_->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (api_->InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
  // The effects are mono at 22050 Hz: mixing at that rate keeps the loaded
  // waves small in memory.
  if (api_->OpenAudio(22050, AUDIO_S16SYS, 1, 512) != 0) {
    api_->QuitSubSystem(SDL_INIT_AUDIO);
    return 0;
  }
  api_->AllocateChannels(channels_);
  lastused_.assign(channels_, 0);
  session_ = nextsession_++;
  return session_;
}

// A wave is decoded at its first play, not when it is opened: most effects
// are not heard at all while the title and the player chooser show, and
// decoding one of the short effects takes well under a millisecond. Opening
// makes sure that the file can be read.
uint32_t SdlWaveMix::openwave(uint32_t mixer, const char* file, uint32_t, uint32_t) {
  if (!open(mixer) || !file) return 0;
  SDL_RWops* rw = api_->RWFromFile(file, "rb");
  if (!rw) return 0;
  api_->RWclose(rw);
  waves_.push_back(Wave{file, nullptr, false});
  return static_cast<uint32_t>(waves_.size());
}

Mix_Chunk* SdlWaveMix::chunk(uint32_t wave) {
  Wave& w = waves_[wave - 1];
  if (w.freed) return nullptr;
  if (!w.chunk) {
    SDL_RWops* rw = api_->RWFromFile(w.file.c_str(), "rb");
    if (rw) w.chunk = api_->LoadWAV_RW(rw, 1);
    // A file that cannot be decoded is not tried again at every play.
    if (!w.chunk) w.freed = true;
  }
  return w.chunk;
}

uint32_t SdlWaveMix::openchannels(uint32_t mixer, int32_t count, uint32_t) {
  if (!open(mixer) || count < 1) return 1;
  channels_ = count;
  api_->AllocateChannels(channels_);
  lastused_.assign(channels_, 0);
  return 0;
}

uint32_t SdlWaveMix::setactive(uint32_t mixer, int32_t activate) {
  if (!open(mixer)) return 1;
  if (activate) api_->Resume(-1);
  else api_->Pause(-1);
  return 0;
}

uint32_t SdlWaveMix::play(const PlayRecord& record) {
  PlayRequest q;
  if (!decode(record, q) || !open(q.mixer) || q.wave == 0 || q.wave > waves_.size()) return 1;
  Mix_Chunk* sound = chunk(q.wave);
  if (!sound) return 1;
  // The channel that was started longest ago; it is cut off if it still
  // sounds, so a new effect always starts at once.
  const int channel = static_cast<int>(std::min_element(lastused_.begin(), lastused_.end()) - lastused_.begin());
  api_->HaltChannel(channel);
  if (api_->PlayChannelTimed(channel, sound, q.loops, -1) < 0) return 1;
  lastused_[channel] = ++playcount_;
  return 0;
}

uint32_t SdlWaveMix::closechannels(uint32_t mixer, int32_t, uint32_t) {
  if (!open(mixer)) return 1;
  api_->HaltChannel(-1);
  return 0;
}

uint32_t SdlWaveMix::freewave(uint32_t mixer, uint32_t wave) {
  if (!open(mixer) || wave == 0 || wave > waves_.size() || waves_[wave - 1].freed) return 1;
  Wave& w = waves_[wave - 1];
  if (w.chunk) api_->FreeChunk(w.chunk);
  w.chunk = nullptr;
  w.freed = true;
  return 0;
}

uint32_t SdlWaveMix::closesession(uint32_t mixer) {
  if (!open(mixer)) return 1;
  api_->HaltChannel(-1);
  for (Wave& w : waves_)
    if (w.chunk) api_->FreeChunk(w.chunk), w.chunk = nullptr;
  waves_.clear();
  api_->CloseAudio();
  api_->QuitSubSystem(SDL_INIT_AUDIO);
  session_ = 0;
  return 0;
}

}  // namespace vardelo
