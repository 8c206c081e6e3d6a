#include "levelfile/atomicwrite.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "levelfile/textlines.h"

namespace levelfile {
namespace {

constexpr const char* kTempMark = ".tmp-";
constexpr size_t kHexDigits = 16;

int systemopen(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

const WriteCalls kSystem{systemopen, ::write, ::fsync, ::close, ::rename};

// 64 random bits for the temporary name: a name nobody can plant a link at
// beforehand. O_EXCL refuses any name that exists anyway.
std::string randomhex() {
  static thread_local std::mt19937_64 engine([] {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device() ^
           static_cast<uint64_t>(::getpid());
  }());
  const uint64_t value = engine();
  char text[kHexDigits + 1];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

std::string why(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

// Opens a fresh temporary file beside `path`; -1 with `error` set on failure.
int opentemp(const std::filesystem::path& path, std::filesystem::path& temp, std::string& error) {
  const WriteCalls& calls = writecalls();
  for (int attempt = 0; attempt < 8; ++attempt) {
    temp = path.parent_path() / ("." + path.filename().string() + kTempMark + randomhex());
    const int fd = calls.open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              0644);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  error = why("cannot create a temporary file");
  return -1;
}

bool writeall(int fd, const std::string& bytes) {
  const WriteCalls& calls = writecalls();
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = calls.write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

void tellstderr(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

// Makes the rename itself durable. A file system that cannot sync a folder
// (EINVAL) has nothing to make durable.
bool syncfolder(const std::filesystem::path& folder, std::string& error) {
  const WriteCalls& calls = writecalls();
  const std::filesystem::path where = folder.empty() ? std::filesystem::path(".") : folder;
  const int fd = calls.open(where.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) {
    error = why("cannot open the folder to sync it");
    return false;
  }
  const bool synced = calls.fsync(fd) == 0 || errno == EINVAL;
  const int saved = errno;
  const bool closed = calls.close(fd) == 0;
  if (!synced || !closed) {
    errno = synced ? errno : saved;
    error = why("cannot sync the folder");
    return false;
  }
  return true;
}

}  // namespace

WriteWarning& writewarning() {
  static WriteWarning warning = tellstderr;
  return warning;
}

WriteCalls& writecalls() {
  static WriteCalls calls = kSystem;
  return calls;
}

const WriteCalls& systemcalls() { return kSystem; }

namespace {

// Puts the finished temporary file in the target's place; a new file only
// where nothing of that name exists, in one step (a second writer of the same
// name loses, and the file it would have replaced is kept).
bool putinplace(const char* temp, const char* path, bool replace) {
  if (replace) return writecalls().rename(temp, path) == 0;
  if (::renameat2(AT_FDCWD, temp, AT_FDCWD, path, RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without that kind of rename: a link cannot replace
  // anything either.
  if (::link(temp, path) != 0) return false;
  ::unlink(temp);
  return true;
}

bool writefile(const std::filesystem::path& path, const std::string& bytes, FileError& error,
               bool replace) {
  error = FileError{path.string(), 0, ""};
  const WriteCalls& calls = writecalls();
  std::filesystem::path temp;
  const int fd = opentemp(path, temp, error.message);
  if (fd < 0) return false;
  // The new file keeps the permissions of the one it replaces.
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
  auto fail = [&](const char* step) {
    error.message = why(step);
    const int saved = errno;
    ::unlink(temp.c_str());
    errno = saved;
    return false;
  };
  if (!writeall(fd, bytes)) {
    const int saved = errno;
    calls.close(fd);
    errno = saved;
    return fail("cannot write");
  }
  if (calls.fsync(fd) != 0) {
    const int saved = errno;
    calls.close(fd);
    errno = saved;
    return fail("cannot sync to disk");
  }
  // Network and quota file systems may report a failed write only here.
  if (calls.close(fd) != 0) return fail("cannot finish writing");
  if (!putinplace(temp.c_str(), path.c_str(), replace))
    return fail(replace ? "cannot replace the file" : "cannot make the file");
  // The new file is in place and readable: only its survival of a power cut
  // is in doubt, which the reader is told without calling the write failed.
  std::string unsynced;
  if (!syncfolder(path.parent_path(), unsynced) && writewarning())
    writewarning()(path.string() + ": warning: written, but " + unsynced +
                   "; the file may not survive a power cut");
  return true;
}

}  // namespace

bool writefileatomic(const std::filesystem::path& path, const std::string& bytes,
                     FileError& error) {
  return writefile(path, bytes, error, true);
}

bool writenewfileatomic(const std::filesystem::path& path, const std::string& bytes,
                        FileError& error) {
  return writefile(path, bytes, error, false);
}

bool writefileatomic(const std::filesystem::path& path, const std::string& bytes,
                     std::string& error) {
  FileError e;
  if (writefileatomic(path, bytes, e)) return true;
  error = e.text();
  return false;
}

bool writenewlinesatomic(const std::filesystem::path& path, const std::vector<std::string>& lines,
                         FileError& error) {
  error = FileError{path.string(), 0, ""};
  auto bytes = encodelines(lines, error.message);
  if (!bytes) return false;
  return writenewfileatomic(path, *bytes, error);
}

bool writelinesatomic(const std::filesystem::path& path, const std::vector<std::string>& lines,
                      FileError& error) {
  error = FileError{path.string(), 0, ""};
  auto bytes = encodelines(lines, error.message);
  if (!bytes) return false;
  return writefileatomic(path, *bytes, error);
}

bool writelinesatomic(const std::filesystem::path& path, const std::vector<std::string>& lines,
                      std::string& error) {
  FileError e;
  if (writelinesatomic(path, lines, e)) return true;
  error = e.text();
  return false;
}

bool istempname(const std::string& name) {
  const size_t mark = std::strlen(kTempMark);
  if (name.size() < 2 + mark + kHexDigits || name.front() != '.') return false;
  const size_t at = name.size() - kHexDigits - mark;
  if (name.compare(at, mark, kTempMark) != 0) return false;
  for (size_t i = name.size() - kHexDigits; i < name.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

int removestaletemps(const std::filesystem::path& folder,
                     std::filesystem::file_time_type::duration minage) {
  int removed = 0;
  std::error_code ec;
  const auto now = std::filesystem::file_time_type::clock::now();
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::error_code fec;
    if (!istempname(entry.path().filename().string())) continue;
    if (!entry.is_regular_file(fec) || entry.is_symlink(fec)) continue;
    const auto changed = entry.last_write_time(fec);
    if (fec || now - changed < minage) continue;
    if (std::filesystem::remove(entry.path(), fec)) ++removed;
  }
  return removed;
}

}  // namespace levelfile
