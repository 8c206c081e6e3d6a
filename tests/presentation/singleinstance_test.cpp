// The socket of one game per data folder: in a folder only this user may
// enter, named by a hash of the data folder's path; calls that are not the
// request, or that stay silent, are dropped, and a flood of them costs little.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "core/scratchfolder.h"
#include "presentation/singleinstance.h"

using namespace vardelo;

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() { had_ ? ::setenv(name_, old_.c_str(), 1) : ::unsetenv(name_); }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

std::filesystem::path parentof(const QString& socket) {
  return std::filesystem::path(socket.toStdString()).parent_path();
}

// A connection to `socket` that sends `bytes` and stays open.
int opencall(const QString& socket, const std::string& bytes = "") {
  sockaddr_un to{};
  to.sun_family = AF_UNIX;
  const std::string path = socket.toStdString();
  std::memcpy(to.sun_path, path.c_str(), path.size());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
    ::close(fd);
    return -1;
  }
  if (!bytes.empty()) {
    EXPECT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size()));
  }
  return fd;
}

void spin(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace

TEST(SingleInstance, TheSocketLiesInAPrivateFolderUnderAHashedName) {
  const ScratchFolder scratch("vardelo-runtime");
  const std::filesystem::path runtime = scratch.path() / "run";
  ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
  ScopedEnv xdg("XDG_RUNTIME_DIR", runtime.string());
  std::string why;
  const std::filesystem::path data = scratch.path() / "game";
  const QString socket = instancesocket(data, why);
  EXPECT_EQ(parentof(socket), runtime) << why;
  EXPECT_TRUE(QRegularExpression("/vardelo-[0-9a-f]{24}\\.socket$").match(socket).hasMatch()) << socket.toStdString();
  EXPECT_EQ(instancesocket(data / ".", why), socket) << "one folder, one name";
  EXPECT_NE(instancesocket(scratch.path() / "other", why), socket);
  // A data folder of any length or characters gives a name of the same form.
  const std::filesystem::path odd = scratch.path() / (std::string(200, 'y') + " ; rm -rf ~ * \x27\n");
  EXPECT_TRUE(QRegularExpression("^" + QRegularExpression::escape(QString::fromStdString(runtime.string())) +
                                 "/vardelo-[0-9a-f]{24}\\.socket$")
                  .match(instancesocket(odd, why))
                  .hasMatch());
}

// A runtime folder that others may enter, a link or a relative path is not
// used; the folder of our own in the temporary folder is made private, and
// one that someone else made open is refused with its reason.
TEST(SingleInstance, OnlyAFolderOfThisUserAloneHoldsTheSocket) {
  const ScratchFolder scratch("vardelo-runtime");
  const std::filesystem::path open = scratch.path() / "open", real = scratch.path() / "real";
  ASSERT_EQ(::mkdir(open.c_str(), 0700), 0);
  ASSERT_EQ(::chmod(open.c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(real.c_str(), 0700), 0);
  std::filesystem::create_directory_symlink(real, scratch.path() / "link");
  const std::filesystem::path temp = scratch.path() / "tmp";
  std::filesystem::create_directory(temp);
  ScopedEnv tmpdir("TMPDIR", temp.string());
  const std::filesystem::path own = temp / ("vardelo-" + std::to_string(::getuid()));
  for (const std::string& runtime : {open.string(), (scratch.path() / "link").string(), std::string("run"),
                                    (scratch.path() / "missing").string()}) {
    SCOPED_TRACE(runtime);
    ScopedEnv xdg("XDG_RUNTIME_DIR", runtime);
    std::string why;
    EXPECT_EQ(socketfolder(why), own) << why;
    struct stat st {};
    ASSERT_EQ(::lstat(own.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
  }
  ScopedEnv xdg("XDG_RUNTIME_DIR", open.string());
  ASSERT_EQ(::chmod(own.c_str(), 0777), 0);
  std::string why;
  EXPECT_TRUE(socketfolder(why).empty());
  EXPECT_NE(why.find(own.string() + ": others may enter it"), std::string::npos) << why;
  EXPECT_TRUE(instancesocket(scratch.path(), why).isEmpty());
  ::chmod(own.c_str(), 0700);
}

TEST(SingleInstance, ACallReachesTheListenerAndNoneWithoutOne) {
  const ScratchFolder scratch("vardelo-instance");
  const QString socket = QString::fromStdString((scratch.path() / "s.socket").string());
  EXPECT_FALSE(callrunning(socket, 200)) << "nobody listens yet";
  { std::ofstream stale(socket.toStdString()); }  // left by a copy that died
  {
    InstanceServer server(socket);
    ASSERT_TRUE(server.listening());
    int calls = 0;
    server.onfront = [&] { ++calls; };
    EXPECT_TRUE(callrunning(socket));
    EXPECT_TRUE(callrunning(socket));
    for (int i = 0; i < 100 && calls < 2; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(calls, 2);
  }
  EXPECT_FALSE(std::filesystem::exists(socket.toStdString())) << "removed with the server";
  EXPECT_FALSE(callrunning(socket, 200));
}

TEST(SingleInstance, TheRequestAloneCallsAndNothingElseIsHeld) {
  struct Case {
    std::vector<std::string> chunks;
    CallState state;
  };
  const Case cases[] = {
      {{"front\n"}, CallState::front},
      {{"fr", "o", "nt\n"}, CallState::front},
      {{"fro"}, CallState::waiting},
      {{""}, CallState::waiting},
      {{"front\nmore"}, CallState::refused},
      {{"front"}, CallState::waiting},
      {{"frontx"}, CallState::refused},
      {{"Front\n"}, CallState::refused},
      {{std::string(100000, 'f')}, CallState::refused},
      {{"x", "front\n"}, CallState::refused},
      {{"front\n", "more"}, CallState::front},  // judged: later bytes change nothing
  };
  for (const auto& c : cases) {
    CallReader reader;
    std::string all;
    for (const auto& chunk : c.chunks) reader.feed(chunk.data(), chunk.size()), all += chunk;
    EXPECT_EQ(reader.state(), c.state) << all;
    EXPECT_LE(reader.held(), kMaxCallBytes) << all;
  }
}

// Idle callers, talkative ones and a flood: the server keeps only a few
// calls open, drops the silent ones after their time, and still answers.
TEST(SingleInstance, AFloodOfCallsIsDroppedAndTheRequestStillGetsThrough) {
  const ScratchFolder scratch("vardelo-instance");
  const QString socket = QString::fromStdString((scratch.path() / "s.socket").string());
  InstanceServer server(socket, nullptr, 150);
  ASSERT_TRUE(server.listening());
  int calls = 0;
  server.onfront = [&] { ++calls; };
  std::vector<int> idle;
  for (int i = 0; i < 60; ++i) {
    const int fd = opencall(socket);
    if (fd >= 0) idle.push_back(fd);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    EXPECT_LE(server.opencalls(), InstanceServer::kMaxOpenCalls);
  }
  const int noisy = opencall(socket, std::string(4000, 'x'));
  const int late = opencall(socket, "front\nand more");
  spin(400);
  EXPECT_EQ(server.opencalls(), 0u) << "every silent or refused call is dropped";
  EXPECT_EQ(calls, 0);
  // The dropped callers see their end: a read returns 0 (or an error).
  char byte;
  EXPECT_LE(::recv(idle.front(), &byte, 1, MSG_DONTWAIT), 0);
  for (int fd : idle) ::close(fd);
  ::close(noisy), ::close(late);
  EXPECT_TRUE(callrunning(socket));
  for (int i = 0; i < 100 && calls == 0; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(calls, 1);
}
