#pragma once
// The wave-mixing calls on SDL2_mixer, which is loaded by name at run time:
// without the library, or without a sound device, the mixer handle is 0 and
// the game runs silently.
#include <cstdint>
#include <string>
#include <vector>

#include "presentation/wavemix.h"

struct Mix_Chunk;

namespace vardelo {

class SdlWaveMix : public WaveMix {
 public:
  SdlWaveMix();
  ~SdlWaveMix() override;
  SdlWaveMix(const SdlWaveMix&) = delete;
  SdlWaveMix& operator=(const SdlWaveMix&) = delete;

  uint32_t opensession() override;
  uint32_t openwave(uint32_t mixer, const char* file, uint32_t, uint32_t) override;
  uint32_t openchannels(uint32_t mixer, int32_t count, uint32_t flags) override;
  uint32_t setactive(uint32_t mixer, int32_t activate) override;
  uint32_t play(const PlayRecord& record) override;
  uint32_t closechannels(uint32_t mixer, int32_t channel, uint32_t flags) override;
  uint32_t freewave(uint32_t mixer, uint32_t wave) override;
  uint32_t closesession(uint32_t mixer) override;
  bool reachable() const override { return api_ != nullptr; }

 private:
  struct Api;
  bool open(uint32_t mixer) const { return mixer != 0 && mixer == session_; }
  Api* api_ = nullptr;
  uint32_t session_ = 0;
  uint32_t nextsession_ = 1;
  // By wave handle - 1: the file, and its samples once decoded.
  struct Wave {
    std::string file;
    Mix_Chunk* chunk = nullptr;
    bool freed = false;  // freed, or its file could not be decoded
  };
  std::vector<Wave> waves_;
  Mix_Chunk* chunk(uint32_t wave);
  int channels_ = 8;
  std::vector<uint64_t> lastused_;
  uint64_t playcount_ = 0;
};

}  // namespace vardelo
