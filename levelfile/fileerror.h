#pragma once
#include <stdexcept>
#include <string>

namespace levelfile {

// Where a file could not be read or written, and why. Line 0 means the file
// as a whole (missing, unreadable, not writable).
struct FileError {
  std::string file;
  int line = 0;
  std::string message;

  // "FILE:LINE: message", or "FILE: message" for line 0.
  std::string text() const;
};

// Thrown inside the readers; turned into a FileError at their edge.
class FormatError : public std::runtime_error {
 public:
  FormatError(int line, const std::string& message)
      : std::runtime_error(message), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

}  // namespace levelfile
