// Synthesises the game's twelve sound effects and writes them as RIFF wave
// files without an extension (16-bit mono, 22050 Hz):
//   gen-sounds OUTDIR
// Each effect is short and soft-edged (every note fades in and out), so it
// stays pleasant when heard a thousand times.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<double>;

// A small deterministic noise source.
struct Noise {
  uint32_t state = 0x1234567;
  double next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return (state & 0xffffff) / double(0x800000) - 1.0;
  }
};

Samples silence(double seconds) { return Samples(static_cast<size_t>(seconds * kRate), 0.0); }

// Adds `s` into `into` starting at `at` seconds.
void mixin(Samples& into, const Samples& s, double at, double gain = 1.0) {
  const size_t start = static_cast<size_t>(at * kRate);
  if (into.size() < start + s.size()) into.resize(start + s.size(), 0.0);
  for (size_t i = 0; i < s.size(); ++i) into[start + i] += s[i] * gain;
}

// Attack and exponential decay.
double envelope(double t, double attack, double decay) {
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// A tone gliding from f0 to f1, with a few harmonics for warmth.
Samples tone(double seconds, double f0, double f1, double attack, double decay,
             std::initializer_list<double> harmonics = {1.0}) {
  Samples s = silence(seconds);
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    double f = f0 + (f1 - f0) * t / seconds;
    phase += 2 * kPi * f / kRate;
    double v = 0;
    int h = 1;
    for (double a : harmonics) v += a * std::sin(phase * h++);
    s[i] = v * envelope(t, attack, decay);
  }
  return s;
}

// Noise through a one-pole low-pass whose cut-off glides from c0 to c1 (0..1).
Samples noiseburst(double seconds, double c0, double c1, double attack, double decay, uint32_t seed = 7) {
  Samples s = silence(seconds);
  Noise n;
  n.state ^= seed * 2654435761u;
  double y = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    double c = c0 + (c1 - c0) * t / seconds;
    y += c * (n.next() - y);
    s[i] = y * envelope(t, attack, decay);
  }
  return s;
}

// Fades the last milliseconds to zero so no effect ends in a click.
void finish(Samples& s, double peak) {
  double m = 1e-9;
  for (double v : s) m = std::max(m, std::abs(v));
  const size_t fade = std::min<size_t>(s.size(), kRate / 100);
  for (size_t i = 0; i < s.size(); ++i) {
    s[i] = s[i] / m * peak;
    if (i + fade >= s.size()) s[i] *= double(s.size() - i) / fade;
  }
}

bool writewave(const std::filesystem::path& path, const Samples& s) {
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff)); };
  auto u16 = [&](uint16_t v) { out.put(static_cast<char>(v & 0xff)); out.put(static_cast<char>(v >> 8)); };
  const uint32_t bytes = static_cast<uint32_t>(s.size() * 2);
  out.write("RIFF", 4); u32(36 + bytes); out.write("WAVE", 4);
  out.write("fmt ", 4); u32(16); u16(1); u16(1); u32(kRate); u32(kRate * 2); u16(2); u16(16);
  out.write("data", 4); u32(bytes);
  for (double v : s) u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767))));
  return static_cast<bool>(out);
}

// ---- The effects ------------------------------------------------------------

// A step: a soft, low tap.
Samples step() {
  Samples s = tone(0.07, 210, 150, 0.002, 0.018, {1.0, 0.3});
  mixin(s, noiseburst(0.05, 0.25, 0.1, 0.001, 0.01, 1), 0, 0.4);
  finish(s, 0.45);
  return s;
}

// Footsteps going down the stairs.
Samples stairs() {
  Samples s = silence(0.05);
  for (int i = 0; i < 5; ++i) {
    Samples step = tone(0.09, 190 - i * 12, 130 - i * 10, 0.002, 0.025, {1.0, 0.4});
    mixin(step, noiseburst(0.06, 0.3, 0.1, 0.001, 0.012, 10 + i), 0, 0.5);
    mixin(s, step, 0.02 + i * 0.16, 1.0 - i * 0.13);
  }
  finish(s, 0.6);
  return s;
}

// A crate pushed over stone: a short wooden scrape with a thump.
Samples boxpush() {
  Samples s = noiseburst(0.16, 0.18, 0.06, 0.01, 0.06, 2);
  mixin(s, tone(0.12, 110, 80, 0.003, 0.04, {1.0, 0.5, 0.2}), 0, 0.8);
  finish(s, 0.55);
  return s;
}

// Falling into a hole: a quick whistle down, then a dull thud far below.
Samples boxfall() {
  Samples s = tone(0.3, 900, 250, 0.01, 0.2, {1.0, 0.15});
  Samples thud = tone(0.22, 90, 55, 0.002, 0.07, {1.0, 0.5});
  mixin(thud, noiseburst(0.15, 0.12, 0.04, 0.002, 0.04, 3), 0, 0.6);
  mixin(s, thud, 0.28, 1.3);
  finish(s, 0.6);
  return s;
}

// A splash and a few bubbles.
Samples boxsplash() {
  Samples s = noiseburst(0.35, 0.7, 0.08, 0.004, 0.09, 4);
  const double bubbles[][2] = {{0.12, 520}, {0.2, 700}, {0.27, 610}, {0.36, 820}};
  for (auto& b : bubbles) mixin(s, tone(0.06, b[1], b[1] * 1.6, 0.004, 0.02), b[0], 0.35);
  finish(s, 0.6);
  return s;
}

// A door button: a mechanical click and a bright two-note chime.
Samples doorbutton() {
  Samples s = noiseburst(0.03, 0.9, 0.5, 0.0005, 0.004, 5);
  mixin(s, tone(0.18, 880, 880, 0.004, 0.06, {1.0, 0.25}), 0.02, 0.6);
  mixin(s, tone(0.22, 1320, 1320, 0.004, 0.08, {1.0, 0.2}), 0.09, 0.5);
  finish(s, 0.55);
  return s;
}

// A new best score: a rising arpeggio with a held last chord.
Samples highscore() {
  Samples s = silence(0.05);
  const double notes[] = {523.25, 659.25, 783.99, 1046.5};
  for (int i = 0; i < 4; ++i) mixin(s, tone(0.35, notes[i], notes[i], 0.006, 0.16, {1.0, 0.35, 0.12}), 0.02 + i * 0.12, 0.6);
  for (double f : {523.25, 659.25, 783.99, 1046.5})
    mixin(s, tone(0.9, f, f, 0.02, 0.35, {1.0, 0.3, 0.1}), 0.52, 0.3);
  finish(s, 0.6);
  return s;
}

// The exit door opens: a rising shimmer.
Samples exitopen() {
  Samples s = tone(0.45, 392, 784, 0.02, 0.18, {1.0, 0.3, 0.15});
  mixin(s, tone(0.4, 588, 1176, 0.03, 0.16, {1.0, 0.2}), 0.06, 0.5);
  finish(s, 0.55);
  return s;
}

// The exit is still shut: two low, short notes going down.
Samples exitshut() {
  Samples s = tone(0.12, 220, 215, 0.004, 0.05, {1.0, 0.5, 0.3, 0.15});
  mixin(s, tone(0.16, 165, 160, 0.004, 0.06, {1.0, 0.5, 0.3, 0.15}), 0.12, 1.0);
  finish(s, 0.5);
  return s;
}

// The wall blows up: a deep boom with rumbling debris.
Samples explosion() {
  Samples s = noiseburst(0.85, 0.5, 0.03, 0.003, 0.22, 6);
  mixin(s, tone(0.6, 80, 35, 0.003, 0.18, {1.0, 0.5}), 0, 1.2);
  for (int i = 0; i < 6; ++i) mixin(s, noiseburst(0.05, 0.4, 0.2, 0.001, 0.012, 20 + i), 0.18 + i * 0.09, 0.25);
  finish(s, 0.7);
  return s;
}

// Teleport: a wobbling sweep up and an airy tail.
Samples teleport() {
  Samples s = silence(0.5);
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    double f = 300 + 1400 * t / 0.5 + 60 * std::sin(2 * kPi * 18 * t);
    phase += 2 * kPi * f / kRate;
    s[i] = (std::sin(phase) + 0.3 * std::sin(2 * phase)) * envelope(t, 0.03, 0.16);
  }
  mixin(s, noiseburst(0.4, 0.6, 0.9, 0.05, 0.1, 8), 0.05, 0.15);
  finish(s, 0.5);
  return s;
}

// A click of the window's own buttons: one short, light blip.
Samples click() {
  Samples s = tone(0.05, 1200, 1000, 0.001, 0.012, {1.0, 0.2});
  finish(s, 0.4);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: gen-sounds OUTDIR\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  const std::pair<const char*, Samples (*)()> effects[] = {
      {"ask", step},           {"askelia", stairs},     {"laatikko", boxpush},
      {"laatikkohole", boxfall}, {"laatikkovesi", boxsplash}, {"nappula", doorbutton},
      {"highscore", highscore}, {"oviauki", exitopen},   {"ovikiinni", exitshut},
      {"rajahdys", explosion}, {"teleport", teleport},   {"valin", click}};
  for (auto& [name, make] : effects) {
    Samples s = make();
    if (!writewave(out / name, s)) {
      std::fprintf(stderr, "cannot write %s\n", name);
      return 1;
    }
    std::printf("%-13s %.2f s\n", name, double(s.size()) / kRate);
  }
  return 0;
}
