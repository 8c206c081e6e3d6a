#pragma once
// A data folder of its own in the temporary folder, removed with the object:
// headless runs of a level never touch the caller's files.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace vardelo {

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix = "vardelo") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (char* made = ::mkdtemp(pattern.data())) path_ = made;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  // Empty when no folder could be made.
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace vardelo
