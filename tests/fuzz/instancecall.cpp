// What a caller sends to the game's socket, in the pieces it arrives in
// (the first byte of each piece gives the piece's length): never more than
// the request is held, the request alone calls the game to the front, and
// anything else is refused as soon as it differs.
#include <string>

#include "presentation/instancecall.h"
#include "tests/fuzz/fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using vardelo::CallState;
  vardelo::CallReader reader;
  const std::string request = vardelo::kFrontCall;
  std::string sent;
  size_t at = 0;
  while (at < size) {
    const size_t length = std::min<size_t>(data[at] % 16, size - at - 1);
    const std::string piece(reinterpret_cast<const char*>(data) + at + 1, length);
    at += 1 + length;
    const CallState before = reader.state();
    const CallState now = reader.feed(piece.data(), piece.size());
    const bool wasjudged = before != CallState::waiting;
    FUZZ_CHECK(!wasjudged || now == before, "a judged call changed its verdict");
    if (!wasjudged) sent += piece;
    FUZZ_CHECK(reader.held() <= vardelo::kMaxCallBytes, "more than the request held");
    const std::string head = sent.substr(0, request.size());
    const bool onthewaytorequest = request.compare(0, head.size(), head) == 0;
    if (!onthewaytorequest) FUZZ_CHECK(now == CallState::refused, "a call that is not the request kept");
    if (now == CallState::front) FUZZ_CHECK(sent == request, "front for something else than the request alone");
    if (now == CallState::waiting)
      FUZZ_CHECK(sent.size() < request.size() && onthewaytorequest, "a judged call left waiting");
  }
  return 0;
}
