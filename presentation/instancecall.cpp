#include "presentation/instancecall.h"

#include <algorithm>

namespace vardelo {

CallState CallReader::feed(const char* data, size_t size) {
  if (state_ != CallState::waiting) return state_;
  const size_t taken = std::min(size, wanted());
  received_.append(data, taken);
  if (received_.compare(0, received_.size(), kFrontCall, received_.size()) != 0 || taken < size)
    state_ = CallState::refused;
  else if (received_.size() == kMaxCallBytes)
    state_ = CallState::front;
  return state_;
}

}  // namespace vardelo
