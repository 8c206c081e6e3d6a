// The sound module: the play request record, the start-up and shut-down
// order, and real playback through SDL's disk driver into a file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "presentation/sdlwavemix.h"
#include "presentation/soundplayer.h"
#include "tests/presentation/fakes.h"

using namespace vardelo;

TEST(PlayRecord, IsTheTwentyFourByteLayout) {
  PlayRequest q;
  q.mixer = 0x11223344;
  q.wave = 0x00050006;
  PlayRecord r = encode(q);
  const PlayRecord expected = {24, 0,                    // size
                               0x44, 0x33, 0x22, 0x11,   // mixer, low half first
                               0, 0, 0, 0,               // channel
                               0x06, 0x00, 0x05, 0x00,   // wave
                               0, 0, 0, 0,               // notify window
                               7, 0, 0, 0,               // flags
                               0, 0};                    // loops
  EXPECT_EQ(r, expected);
  PlayRequest back;
  ASSERT_TRUE(decode(r, back));
  EXPECT_EQ(back.mixer, q.mixer);
  EXPECT_EQ(back.wave, q.wave);
  EXPECT_EQ(back.flags, 7u);
  r[0] = 23;
  EXPECT_FALSE(decode(r, back));
}

TEST(SoundPlayer, StartsUpPlaysAndShutsDownInOrder) {
  MixerLog log;
  FakeWaveMix mix(log);
  SoundPlayer player(mix);
  DataFolder files{"/game"};
  ASSERT_TRUE(player.startup(files));
  const char* order[] = {"ask", "askelia", "laatikko", "laatikkohole", "laatikkovesi", "nappula",
                         "highscore", "oviauki", "ovikiinni", "rajahdys", "teleport", "valin"};
  ASSERT_EQ(log.files.size(), 12u);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(log.files[i], std::string("/game/data/") + order[i]);
  EXPECT_EQ(log.calls.back(), "Activate");
  EXPECT_EQ(player.play(Sound::teleport), SoundPlayer::Played::yes);
  ASSERT_EQ(log.plays.size(), 1u);
  EXPECT_EQ(log.plays[0].mixer, 7u);
  EXPECT_EQ(log.plays[0].wave, 111u);  // the eleventh file loaded
  log.calls.clear();
  player.shutdown();
  ASSERT_EQ(log.calls.size(), 14u);
  EXPECT_EQ(log.calls.front(), "CloseChannel");
  EXPECT_EQ(log.count("FreeWave"), 12);
  EXPECT_EQ(log.calls.back(), "CloseSession");
  log.calls.clear();
  player.shutdown();  // once closed, nothing more
  EXPECT_TRUE(log.calls.empty());
}

TEST(SoundPlayer, WithoutAMixerLoadsNothing) {
  MixerLog log;
  FakeWaveMix mix(log, 0);
  SoundPlayer player(mix);
  EXPECT_FALSE(player.startup(DataFolder{"/game"}));
  EXPECT_EQ(log.calls, std::vector<std::string>{"Init"});
  player.shutdown();
  EXPECT_EQ(log.calls.size(), 1u);
  FakeWaveMix gone(log, 0, false);
  SoundPlayer none(gone);
  EXPECT_EQ(none.play(Sound::step), SoundPlayer::Played::unreachable);
}

namespace {

std::filesystem::path sourcesound(const char* name) {
  return std::filesystem::path(VARDELO_SOURCE_DIR) / "assets" / "sounds" / name;
}

// Plays `effects` through SDL's disk driver and returns the mixed samples.
std::vector<int16_t> mixedthroughdisk(const std::vector<const char*>& effects, bool& opened) {
  const auto out = std::filesystem::temp_directory_path() / ("vardelo-disk-" + std::to_string(::getpid()) + ".raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "2", 1);
  std::vector<int16_t> samples;
  {
    SdlWaveMix mix;
    const uint32_t mixer = mix.opensession();
    opened = mixer != 0;
    if (!opened) return samples;
    std::vector<uint32_t> waves;
    for (const char* e : effects) waves.push_back(mix.openwave(mixer, sourcesound(e).c_str(), 0, 0));
    mix.openchannels(mixer, 8, 2);
    mix.setactive(mixer, 1);
    for (uint32_t w : waves) {
      PlayRequest q;
      q.mixer = mixer;
      q.wave = w;
      EXPECT_NE(w, 0u);
      EXPECT_EQ(mix.play(encode(q)), 0u);
    }
    // Let the driver write at least 0.4 s of output (a busy machine may take
    // longer); the test asserts what was mixed, not when.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::error_code ec;
    do {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::filesystem::file_size(out, ec) < 22050 * 2 * 4 / 10 &&
             std::chrono::steady_clock::now() < deadline);
    mix.closechannels(mixer, 0, 1);
    mix.closesession(mixer);
  }
  std::ifstream in(out, std::ios::binary);
  int16_t v;
  while (in.read(reinterpret_cast<char*>(&v), 2)) samples.push_back(v);
  std::filesystem::remove(out);
  return samples;
}

int loudest(const std::vector<int16_t>& s) {
  int m = 0;
  for (int16_t v : s) m = std::max(m, std::abs(static_cast<int>(v)));
  return m;
}

}  // namespace

TEST(SdlWaveMix, PlayedEffectsLeaveSoundInTheOutput) {
  bool opened = false;
  auto samples = mixedthroughdisk({"laatikko", "ask"}, opened);
  if (!opened) GTEST_SKIP() << "SDL's disk audio driver is not available";
  ASSERT_FALSE(samples.empty());
  EXPECT_GT(loudest(samples), 1000);
}

TEST(SdlWaveMix, NothingPlayedIsSilence) {
  bool opened = false;
  auto samples = mixedthroughdisk({}, opened);
  if (!opened) GTEST_SKIP() << "SDL's disk audio driver is not available";
  EXPECT_EQ(loudest(samples), 0);
}

TEST(SdlWaveMix, RefusesWhatItDoesNotKnow) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlWaveMix mix;
  ASSERT_TRUE(mix.reachable());
  EXPECT_EQ(mix.openwave(0, "x", 0, 0), 0u);  // no session yet
  const uint32_t mixer = mix.opensession();
  if (mixer == 0) GTEST_SKIP() << "no dummy audio driver";
  EXPECT_EQ(mix.openwave(mixer, "/nonexistent/wave", 0, 0), 0u);
  PlayRequest q;
  q.mixer = mixer;
  q.wave = 0;
  EXPECT_NE(mix.play(encode(q)), 0u);
  q.wave = 99;
  EXPECT_NE(mix.play(encode(q)), 0u);
  q.mixer = mixer + 1;
  EXPECT_NE(mix.play(encode(q)), 0u);
  // A file that can be read but is no sound is refused when it is played,
  // every time; a good wave beside it still plays, and both free once.
  const auto notsound = std::filesystem::temp_directory_path() / ("vardelo-notsound-" + std::to_string(::getpid()));
  std::ofstream(notsound) << "RIFF but nothing more";
  const uint32_t bad = mix.openwave(mixer, notsound.c_str(), 0, 0);
  const uint32_t good = mix.openwave(mixer, sourcesound("valin").c_str(), 0, 0);
  std::filesystem::remove(notsound);
  ASSERT_NE(bad, 0u);
  ASSERT_NE(good, 0u);
  q.mixer = mixer;
  for (int i = 0; i < 2; ++i) {
    q.wave = bad;
    EXPECT_NE(mix.play(encode(q)), 0u);
    q.wave = good;
    EXPECT_EQ(mix.play(encode(q)), 0u);
  }
  EXPECT_EQ(mix.freewave(mixer, good), 0u);
  EXPECT_NE(mix.freewave(mixer, good), 0u);
  EXPECT_NE(mix.play(encode(q)), 0u);  // freed
  EXPECT_EQ(mix.closesession(mixer), 0u);
}
