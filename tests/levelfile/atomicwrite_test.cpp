// Replacing a file: a failing system call, a writer killed at any moment and
// a link planted by someone else never cost the old file or leave a stray
// entry behind.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

#include "levelfile/atomicwrite.h"

namespace {

namespace fs = std::filesystem;
using levelfile::FileError;
using levelfile::writecalls;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::set<std::string> entries(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

class AtomicWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vardelo-atomic-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir = pattern;
    target = dir / "data.dat";
    FileError error;
    ASSERT_TRUE(levelfile::writefileatomic(target, oldbytes, error)) << error.text();
  }
  void TearDown() override {
    writecalls() = levelfile::systemcalls();
    levelfile::writewarning() = originalwarning;
    fs::remove_all(dir);
  }
  fs::path dir, target;
  const std::string oldbytes = "old\r\nfile\r\n";
  const levelfile::WriteWarning originalwarning = levelfile::writewarning();
};

// The n-th call of a kind fails with errno `code`; the calls before it and
// every other kind go to the system.
struct Failing {
  static inline int countdown = 0;
  static inline int code = 0;
  static bool now() { return --countdown == 0 ? (errno = code, true) : false; }
  static ssize_t write(int fd, const void* d, size_t n) { return now() ? -1 : ::write(fd, d, n); }
  static int fsync(int fd) { return now() ? -1 : ::fsync(fd); }
  static int close(int fd) {
    // The descriptor is released even when close reports an error.
    if (now()) return ::close(fd), -1;
    return ::close(fd);
  }
  static int rename(const char* a, const char* b) { return now() ? -1 : ::rename(a, b); }
};

TEST_F(AtomicWrite, AFailingCallKeepsTheOldFileAndSaysWhy) {
  struct Case {
    const char* call;
    int nth;  // which call of its kind fails
    int code;
    const char* says;
  };
  const Case cases[] = {
      {"write", 1, ENOSPC, "cannot write: No space left on device"},
      {"write", 2, EIO, "cannot write: Input/output error"},  // a short first write
      {"fsync", 1, EIO, "cannot sync to disk"},
      {"close", 1, EDQUOT, "cannot finish writing: Disk quota exceeded"},
      {"rename", 1, EXDEV, "cannot replace the file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.call) + " #" + std::to_string(c.nth));
    writecalls() = levelfile::systemcalls();
    Failing::countdown = c.nth;
    Failing::code = c.code;
    const std::string call = c.call;
    if (call == "write") {
      // Half the bytes per call, so that a second call is needed.
      writecalls().write = [](int fd, const void* d, size_t n) {
        return Failing::write(fd, d, n > 1 ? n / 2 : n);
      };
    }
    if (call == "fsync") writecalls().fsync = Failing::fsync;
    if (call == "close") writecalls().close = Failing::close;
    if (call == "rename") writecalls().rename = Failing::rename;

    FileError error;
    EXPECT_FALSE(levelfile::writefileatomic(target, "new contents\r\n", error));
    EXPECT_EQ(error.file, target.string());
    EXPECT_NE(error.message.find(c.says), std::string::npos) << error.message;
    EXPECT_EQ(slurp(target), oldbytes);
    EXPECT_EQ(entries(dir), std::set<std::string>{"data.dat"});
  }
  writecalls() = levelfile::systemcalls();
  FileError error;
  EXPECT_TRUE(levelfile::writefileatomic(target, "new\r\n", error)) << error.text();
  EXPECT_EQ(slurp(target), "new\r\n");
}

// Once the new file is in place only its survival of a power cut is in
// doubt: a folder that cannot be synced is a warning, never a failed write.
TEST_F(AtomicWrite, AnUnsyncedFolderIsAWarningNotAFailure) {
  static std::vector<std::string> told;
  told.clear();
  levelfile::writewarning() = [](const std::string& text) { told.push_back(text); };
  Failing::countdown = 2;  // the file's own sync passes, the folder's fails
  Failing::code = EIO;
  writecalls().fsync = Failing::fsync;
  FileError error;
  EXPECT_TRUE(levelfile::writefileatomic(target, "new\r\n", error)) << error.text();
  EXPECT_EQ(slurp(target), "new\r\n");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].rfind(target.string() + ": warning:", 0), 0u) << told[0];
  EXPECT_NE(told[0].find("Input/output error"), std::string::npos) << told[0];
  EXPECT_NE(told[0].find("power cut"), std::string::npos) << told[0];

  // A write whose folder syncs tells nothing.
  writecalls() = levelfile::systemcalls();
  EXPECT_TRUE(levelfile::writefileatomic(target, "newer\r\n", error));
  EXPECT_EQ(told.size(), 1u);
  levelfile::writewarning() = levelfile::WriteWarning{};
  Failing::countdown = 2;
  writecalls().fsync = Failing::fsync;
  EXPECT_TRUE(levelfile::writefileatomic(target, "newest\r\n", error)) << "no one to tell";
}

TEST_F(AtomicWrite, APlantedLinkIsNeverWrittenThrough) {
  const fs::path outside = dir / "outside";
  fs::create_directories(outside);
  std::ofstream(outside / "precious") << "keep me";

  // Someone plants a link at the very name the writer is about to open.
  static fs::path victim;
  victim = outside / "precious";
  static std::vector<std::string> tried;
  tried.clear();
  writecalls().open = [](const char* path, int flags, mode_t mode) {
    if (flags & O_CREAT) {
      tried.emplace_back(path);
      if (tried.size() == 1) fs::create_symlink(victim, path);
    }
    return levelfile::systemcalls().open(path, flags, mode);
  };
  FileError error;
  ASSERT_TRUE(levelfile::writefileatomic(target, "new\r\n", error)) << error.text();
  EXPECT_EQ(slurp(outside / "precious"), "keep me");
  EXPECT_EQ(slurp(target), "new\r\n");
  ASSERT_EQ(tried.size(), 2u);  // the planted name was refused, a fresh one taken
  EXPECT_NE(tried[0], tried[1]);
  fs::remove(tried[0]);

  // A link at the target itself is replaced, not followed.
  fs::remove(target);
  fs::create_symlink(victim, target);
  writecalls() = levelfile::systemcalls();
  ASSERT_TRUE(levelfile::writefileatomic(target, "mine\r\n", error)) << error.text();
  EXPECT_FALSE(fs::is_symlink(target));
  EXPECT_EQ(slurp(outside / "precious"), "keep me");
}

TEST_F(AtomicWrite, TemporaryNamesAreUnpredictableAndRecognised) {
  static std::set<std::string> names;
  names.clear();
  writecalls().open = [](const char* path, int flags, mode_t mode) {
    if (flags & O_CREAT) names.insert(fs::path(path).filename().string());
    return levelfile::systemcalls().open(path, flags, mode);
  };
  FileError error;
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(levelfile::writefileatomic(target, "x", error));
  EXPECT_EQ(names.size(), 20u);
  for (const auto& n : names) {
    EXPECT_TRUE(levelfile::istempname(n)) << n;
    EXPECT_EQ(n.find(std::to_string(::getpid())), std::string::npos) << n;
  }
  for (const char* name : {"data.dat", "Maija", ".hidden", "a.level", "x.sol",
                           ".data.dat.tmp-0123", ".data.dat.tmp-0123456789abcdeg"})
    EXPECT_FALSE(levelfile::istempname(name)) << name;
}

// A child rewrites the file over and over, alternating two contents, until
// it is killed at a random moment. The file is always one of them whole;
// anything else in the folder is a temporary file, and those are removed.
TEST_F(AtomicWrite, AKilledWriterLeavesTheOldOrTheNewFileWhole) {
  const std::string a(64 * 1024, 'a'), b(96 * 1024, 'b');
  FileError error;
  ASSERT_TRUE(levelfile::writefileatomic(target, a, error));
  std::mt19937 random(12345);
  int leftovers = 0;
  for (int round = 0; round < 120; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0;; ++i) {
        FileError e;
        levelfile::writefileatomic(target, i % 2 ? a : b, e);
      }
    }
    ::usleep(std::uniform_int_distribution<int>(0, 3000)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    const std::string now = slurp(target);
    ASSERT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
    for (const auto& name : entries(dir))
      if (name != "data.dat") {
        ASSERT_TRUE(levelfile::istempname(name)) << name;
        ++leftovers;
      }
    levelfile::removestaletemps(dir, std::chrono::seconds(0));
    ASSERT_EQ(entries(dir), std::set<std::string>{"data.dat"});
  }
  // Some rounds must have hit a write in the middle, or nothing was shown.
  EXPECT_GT(leftovers, 0);
}

TEST_F(AtomicWrite, TheNewFileKeepsTheOldOnesPermissions) {
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
  FileError error;
  ASSERT_TRUE(levelfile::writefileatomic(target, "new\r\n", error)) << error.text();
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(AtomicWrite, StaleTemporaryFilesGoOnlyOnceOldEnough) {
  const fs::path stale = dir / ".Maija.tmp-00112233445566ff";
  std::ofstream(stale) << "half";
  EXPECT_EQ(levelfile::removestaletemps(dir, std::chrono::minutes(1)), 0);
  fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::minutes(2));
  std::ofstream(dir / "Maija") << "0";
  EXPECT_EQ(levelfile::removestaletemps(dir, std::chrono::minutes(1)), 1);
  EXPECT_EQ(entries(dir), (std::set<std::string>{"Maija", "data.dat"}));
}

}  // namespace
