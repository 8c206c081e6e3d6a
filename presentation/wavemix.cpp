#include "presentation/wavemix.h"

namespace vardelo {

namespace {
void put16(PlayRecord& r, int at, uint16_t v) {
  r[at] = v & 0xff;
  r[at + 1] = v >> 8;
}
void put32(PlayRecord& r, int at, uint32_t v) {
  put16(r, at, v & 0xffff);
  put16(r, at + 2, v >> 16);
}
uint16_t get16(const PlayRecord& r, int at) { return static_cast<uint16_t>(r[at] | (r[at + 1] << 8)); }
uint32_t get32(const PlayRecord& r, int at) { return get16(r, at) | (static_cast<uint32_t>(get16(r, at + 2)) << 16); }
}  // namespace

PlayRecord encode(const PlayRequest& q) {
  PlayRecord r{};
  put16(r, 0, 24);
  put32(r, 2, q.mixer);
  put32(r, 6, q.channel);
  put32(r, 10, q.wave);
  put32(r, 14, q.notifywindow);
  put32(r, 18, q.flags);
  put16(r, 22, q.loops);
  return r;
}

bool decode(const PlayRecord& r, PlayRequest& q) {
  if (get16(r, 0) != 24) return false;
  q.mixer = get32(r, 2);
  q.channel = get32(r, 6);
  q.wave = get32(r, 10);
  q.notifywindow = get32(r, 14);
  q.flags = get32(r, 18);
  q.loops = get16(r, 22);
  return true;
}

}  // namespace vardelo
