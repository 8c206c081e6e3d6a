#pragma once
// What a second copy of the game sends to the first: judged as it arrives,
// holding no more than the request, without the event loop (so that the
// bytes of any caller can be tried on it alone).
#include <cstddef>
#include <string>

namespace vardelo {

// A call is judged by its first bytes: the request "front\n", nothing else
// and nothing more.
constexpr char kFrontCall[] = "front\n";
constexpr size_t kMaxCallBytes = sizeof kFrontCall - 1;
enum class CallState { waiting, front, refused };
class CallReader {
 public:
  // Takes what arrived; once the call is judged more bytes change nothing.
  CallState feed(const char* data, size_t size);
  CallState state() const { return state_; }
  size_t held() const { return received_.size(); }
  // How many bytes the next read may take: never more than the request.
  size_t wanted() const { return kMaxCallBytes - received_.size(); }

 private:
  std::string received_;
  CallState state_ = CallState::waiting;
};

}  // namespace vardelo
