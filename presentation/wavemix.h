#pragma once
// The wave-mixing calls the game makes, behind an interface so that the
// sound logic can be tested against a counting fake. `SdlWaveMix` is the
// real one.
#include <array>
#include <cstdint>

namespace vardelo {

// The play request record: 24 bytes, little-endian, packed; the 32-bit
// fields are written as two 16-bit halves, low half first.
struct PlayRequest {
  uint32_t mixer = 0;
  uint32_t channel = 0;
  uint32_t wave = 0;
  uint32_t notifywindow = 0;
  uint32_t flags = 7;  // clear the queue, least recently used channel, at once
  uint16_t loops = 0;
};
using PlayRecord = std::array<uint8_t, 24>;
PlayRecord encode(const PlayRequest& request);
// Nothing sensible comes from a record whose size field is not 24.
bool decode(const PlayRecord& record, PlayRequest& request);

class WaveMix {
 public:
  virtual ~WaveMix() = default;
  // The mixer handle; 0 when there is no sound (no library, no device).
  virtual uint32_t opensession() = 0;
  // A wave handle for the file, 0 when it cannot be read. The wave may be
  // decoded only at its first play; one that cannot be decoded then is
  // refused by play like an unknown handle.
  virtual uint32_t openwave(uint32_t mixer, const char* file, uint32_t, uint32_t) = 0;
  virtual uint32_t openchannels(uint32_t mixer, int32_t count, uint32_t flags) = 0;
  virtual uint32_t setactive(uint32_t mixer, int32_t activate) = 0;
  // Starts the wave and returns at once; 0 when it plays.
  virtual uint32_t play(const PlayRecord& record) = 0;
  virtual uint32_t closechannels(uint32_t mixer, int32_t channel, uint32_t flags) = 0;
  virtual uint32_t freewave(uint32_t mixer, uint32_t wave) = 0;
  virtual uint32_t closesession(uint32_t mixer) = 0;
  // Whether the library itself could be loaded: a request that cannot reach
  // it at all is what makes the game switch its sound off.
  virtual bool reachable() const = 0;
};

}  // namespace vardelo
