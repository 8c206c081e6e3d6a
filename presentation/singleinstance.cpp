#include "presentation/singleinstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace vardelo {
namespace {

// sun_path holds 108 bytes with its terminating zero. A socket's name
// ("/vardelo-" and 24 hex digits and ".socket") takes 40 of them, the folder
// of our own in the temporary folder ("/vardelo-" and the user id) up to 19.
constexpr size_t kSocketPathMax = 100;
constexpr size_t kHashDigits = 24;
constexpr size_t kRuntimeFolderMax = 60;
constexpr size_t kTempFolderMax = 40;
constexpr int kResumeMs = 200;

bool address(const QByteArray& file, sockaddr_un& to) {
  std::memset(&to, 0, sizeof to);
  to.sun_family = AF_UNIX;
  if (file.isEmpty() || static_cast<size_t>(file.size()) >= sizeof to.sun_path) return false;
  std::memcpy(to.sun_path, file.constData(), static_cast<size_t>(file.size()));
  return true;
}

// Waits until `fd` is ready for `events` or the time left runs out.
bool ready(int fd, short events, std::chrono::steady_clock::time_point until) {
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    pollfd p{fd, events, 0};
    const int n = ::poll(&p, 1, static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count())));
    if (n > 0) return (p.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0 || (p.revents & events);
    if (n == 0 || errno != EINTR) return false;
  }
}

}  // namespace

bool privatefolder(const std::filesystem::path& folder, std::string& why) {
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0) {
    why = folder.string() + ": " + std::strerror(errno);
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    why = folder.string() + ": not a folder";
  } else if (st.st_uid != ::getuid()) {
    why = folder.string() + ": belongs to another user";
  } else if ((st.st_mode & 077) != 0) {
    why = folder.string() + ": others may enter it";
  } else {
    return true;
  }
  return false;
}

std::filesystem::path socketfolder(std::string& why) {
  std::string runtimewhy;  // a runtime folder that is not private is passed over
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
      runtime && runtime[0] == '/' && std::strlen(runtime) <= kRuntimeFolderMax) {
    if (privatefolder(runtime, runtimewhy)) return runtime;
  }
  // The temporary folder, unless its path leaves too little room for a
  // socket's name.
  std::filesystem::path temp = QDir::tempPath().toStdString();
  if (!temp.is_absolute() || temp.string().size() > kTempFolderMax) temp = "/tmp";
  const std::filesystem::path own = temp / ("vardelo-" + std::to_string(::getuid()));
  if (::mkdir(own.c_str(), 0700) != 0 && errno != EEXIST) {
    why = own.string() + ": " + std::strerror(errno);
    return {};
  }
  if (!privatefolder(own, why)) return {};
  return own;
}

QString instancesocket(const std::filesystem::path& datafolder, std::string& why) {
  const std::filesystem::path folder = socketfolder(why);
  if (folder.empty()) return {};
  std::error_code ec;
  std::filesystem::path data = std::filesystem::weakly_canonical(datafolder, ec);
  if (ec) data = std::filesystem::absolute(datafolder, ec);
  // "game", "game/" and "game/." are one folder, there or not yet.
  data = data.lexically_normal();
  if (!data.has_filename() && data.has_parent_path() && data != data.root_path()) data = data.parent_path();
  const QByteArray hash = QCryptographicHash::hash(QByteArray::fromStdString(data.string()), QCryptographicHash::Sha256);
  const std::filesystem::path socket = folder / ("vardelo-" + hash.toHex().left(kHashDigits).toStdString() + ".socket");
  if (socket.string().size() > kSocketPathMax) {
    why = folder.string() + ": too long a path for a socket";
    return {};
  }
  return QString::fromStdString(socket.string());
}

bool callrunning(const QString& socket, int timeoutms) {
  sockaddr_un to;
  if (!address(QFile::encodeName(socket), to)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutms);
  bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0;
  if (!connected && (errno == EINPROGRESS || errno == EAGAIN) && ready(fd, POLLOUT, until)) {
    int error = 0;
    socklen_t size = sizeof error;
    connected = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
  }
  size_t sent = 0;
  const size_t length = kMaxCallBytes;
  while (connected && sent < length) {
    const ssize_t n = ::send(fd, kFrontCall + sent, length - sent, MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN && ready(fd, POLLOUT, until)) {
      continue;
    } else {
      break;
    }
  }
  ::close(fd);
  return sent == length;
}

InstanceServer::InstanceServer(const QString& socket, QObject* parent, int silentms)
    : QObject(parent), silent_(silentms) {
  sockaddr_un at;
  const QByteArray file = QFile::encodeName(socket);
  if (!address(file, at)) return;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return;
  ::unlink(file.constData());
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0) {
    ::close(fd);
    return;
  }
  // Only the user who plays may call this copy (its folder says so too).
  ::chmod(file.constData(), S_IRUSR | S_IWUSR);
  if (::listen(fd, 8) != 0) {
    ::close(fd);
    ::unlink(file.constData());
    return;
  }
  fd_ = fd;
  path_ = file;
  listener_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
  connect(listener_.get(), &QSocketNotifier::activated, this, [this] { accept(); });
  sweep_.setInterval(std::max<int>(10, silentms / 4));
  connect(&sweep_, &QTimer::timeout, this, [this] { dropsilent(); });
  resume_.setSingleShot(true);
  resume_.setInterval(kResumeMs);
  connect(&resume_, &QTimer::timeout, this, [this] {
    if (listener_) listener_->setEnabled(true);
  });
}

InstanceServer::~InstanceServer() {
  for (auto& [fd, call] : calls_) {
    call.notifier.reset();
    ::close(fd);
  }
  listener_.reset();
  if (fd_ >= 0) {
    ::close(fd_);
    ::unlink(path_.constData());
  }
}

// A few calls at each wake; the rest wait in the queue for the next one.
void InstanceServer::accept() {
  for (int i = 0; i < kAcceptsPerWake; ++i) {
    const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
      if (errno == EINTR) continue;
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
        // The call stays queued; listening again at once would only spin.
        listener_->setEnabled(false);
        resume_.start();
      }
      return;
    }
    if (calls_.size() >= kMaxOpenCalls) {
      ::close(fd);
      continue;
    }
    Call& call = calls_[fd];
    call.opened = std::chrono::steady_clock::now();
    call.notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(call.notifier.get(), &QSocketNotifier::activated, this, [this, fd] { read(fd); });
    if (!sweep_.isActive()) sweep_.start();
  }
}

// A call is read up to the request's length; anything else, more, or a
// caller that hangs up first ends it.
void InstanceServer::read(int fd) {
  auto it = calls_.find(fd);
  if (it == calls_.end()) return;
  CallReader& reader = it->second.reader;
  char buffer[kMaxCallBytes + 1];
  bool open = true;
  while (reader.state() == CallState::waiting) {
    // One byte beyond the request shows a caller that sends more.
    const ssize_t n = ::recv(fd, buffer, reader.wanted() + 1, 0);
    if (n > 0) {
      reader.feed(buffer, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    open = false;
    break;
  }
  const bool front = reader.state() == CallState::front;
  if (reader.state() != CallState::waiting || !open) drop(fd);
  if (front && onfront) onfront();
}

void InstanceServer::drop(int fd) {
  auto it = calls_.find(fd);
  if (it == calls_.end()) return;
  it->second.notifier->setEnabled(false);
  // The notifier that called may be the one deleted: it goes once its
  // signal has returned.
  it->second.notifier.release()->deleteLater();
  calls_.erase(it);
  ::close(fd);
  if (calls_.empty()) sweep_.stop();
}

void InstanceServer::dropsilent() {
  const auto now = std::chrono::steady_clock::now();
  std::vector<int> silent;
  for (const auto& [fd, call] : calls_)
    if (now - call.opened >= silent_) silent.push_back(fd);
  for (int fd : silent) drop(fd);
}

}  // namespace vardelo
