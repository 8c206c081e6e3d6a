#pragma once
// A wave mixer that counts what it is asked, and dialogs that only remember.
#include <QString>
#include <string>
#include <vector>

#include "presentation/dialogs.h"
#include "presentation/wavemix.h"

struct MixerLog {
  std::vector<std::string> calls;
  std::vector<std::string> files;
  std::vector<vardelo::PlayRequest> plays;
  int count(const std::string& name) const {
    int n = 0;
    for (const auto& c : calls) n += c == name;
    return n;
  }
};

class FakeWaveMix : public vardelo::WaveMix {
 public:
  explicit FakeWaveMix(MixerLog& log, uint32_t mixer = 7, bool reachable = true)
      : log_(log), mixer_(mixer), reachable_(reachable) {}
  uint32_t opensession() override { return note("Init"), mixer_; }
  uint32_t openwave(uint32_t, const char* file, uint32_t, uint32_t) override {
    note("OpenWave");
    log_.files.push_back(file);
    return static_cast<uint32_t>(100 + log_.files.size());
  }
  uint32_t openchannels(uint32_t, int32_t, uint32_t) override { return note("OpenChannel"), 0; }
  uint32_t setactive(uint32_t, int32_t) override { return note("Activate"), 0; }
  uint32_t play(const vardelo::PlayRecord& r) override {
    note("Play");
    vardelo::PlayRequest q;
    if (vardelo::decode(r, q)) log_.plays.push_back(q);
    return 0;
  }
  uint32_t closechannels(uint32_t, int32_t, uint32_t) override { return note("CloseChannel"), 0; }
  uint32_t freewave(uint32_t, uint32_t) override { return note("FreeWave"), 0; }
  uint32_t closesession(uint32_t) override { return note("CloseSession"), 0; }
  bool reachable() const override { return reachable_; }

 private:
  void note(const char* c) { log_.calls.push_back(c); }
  MixerLog& log_;
  uint32_t mixer_;
  bool reachable_;
};

class FakeDialogs : public vardelo::Dialogs {
 public:
  void message(const QString& text) override { messages.push_back(text.toStdString()); }
  bool ask(const QString& text) override {
    questions.push_back(text.toStdString());
    return answer;
  }
  std::vector<std::string> messages;
  std::vector<std::string> questions;
  bool answer = true;  // what every question is answered
};
