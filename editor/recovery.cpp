#include "editor/recovery.h"

#include <fstream>
#include <iterator>

#include "editor/levelio.h"
#include "levelfile/atomicwrite.h"

namespace quillmap {

bool writerecovery(const std::filesystem::path& folder, const EditorDocument& doc,
                   const std::filesystem::path& origin, std::string& error) {
  // The name first: a copy whose level is there always names its file.
  return levelfile::writefileatomic(folder / kRecoveryOrigin, origin.string(), error) &&
         savelevel(folder / kRecoveryLevel, doc, error);
}

std::optional<RecoveryCopy> readrecovery(const std::filesystem::path& folder) {
  RecoveryCopy copy;
  std::string error;
  if (!loadlevel(folder / kRecoveryLevel, copy.doc, error)) return std::nullopt;
  std::ifstream in(folder / kRecoveryOrigin, std::ios::binary);
  std::string name;
  // A path, not a file's contents: a few KB at most.
  constexpr size_t kLongestPath = 4096;
  char ch;
  while (name.size() <= kLongestPath && in.get(ch)) name.push_back(ch);
  if (name.size() <= kLongestPath && name.find('\n') == std::string::npos) copy.origin = name;
  return copy;
}

bool hasrecovery(const std::filesystem::path& folder) {
  std::error_code ec;
  return std::filesystem::exists(folder / kRecoveryLevel, ec);
}

void removerecovery(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::remove(folder / kRecoveryLevel, ec);
  std::filesystem::remove(folder / kRecoveryOrigin, ec);
}

}  // namespace quillmap
