#pragma once
// One game per data folder: the first copy listens on a local socket, and
// a second copy started on the same folder asks it to come to the front
// instead of opening a window of its own. A copy that answers is the proof
// that a game runs; a lock file without one is stale. The sockets are the
// system's own Unix domain sockets watched by the event loop, so the game
// needs no network library.
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "presentation/instancecall.h"

namespace vardelo {

// The folder of this user's game sockets: $XDG_RUNTIME_DIR when it is an
// absolute path to a folder of this user that nobody else may enter, else
// "vardelo-UID" in the temporary folder, made with mode 0700 and checked the
// same way (a folder another user made first is refused). Empty with the
// reason in `why` when no such folder can be had.
std::filesystem::path socketfolder(std::string& why);
// Whether `folder` is a real folder (no link) owned by this user with no
// access for group or others; the reason in `why` when not.
bool privatefolder(const std::filesystem::path& folder, std::string& why);

// The socket of the game that plays from `datafolder`: in socketfolder(), a
// name made of a hash of the folder's path, so that nothing of the path but
// its hash becomes part of a name. Empty with `why` when there is no folder
// for it.
QString instancesocket(const std::filesystem::path& datafolder, std::string& why);

// Asks the copy listening on `socket` to come to the front; false when no
// copy answered.
bool callrunning(const QString& socket, int timeoutms = 1000);

class InstanceServer : public QObject {
 public:
  // Listens on `socket`; a socket file left by a copy that died is replaced
  // (the caller holds the data folder's lock, so no live copy owns it).
  // A call that has not sent its request within `silentms` is dropped.
  explicit InstanceServer(const QString& socket, QObject* parent = nullptr, int silentms = 1000);
  // Closes the socket and removes its file.
  ~InstanceServer() override;
  bool listening() const { return fd_ >= 0; }
  // A second copy asked for the window.
  std::function<void()> onfront;
  // Calls open now (for tests).
  size_t opencalls() const { return calls_.size(); }

  // Calls accepted at one wake of the event loop, and open at once: a flood
  // of idle connections costs neither descriptors nor time.
  static constexpr int kAcceptsPerWake = 4;
  static constexpr size_t kMaxOpenCalls = 8;

 private:
  void accept();
  void read(int fd);
  void drop(int fd);
  void dropsilent();
  int fd_ = -1;
  QByteArray path_;
  std::chrono::milliseconds silent_;
  std::unique_ptr<QSocketNotifier> listener_;
  QTimer sweep_;   // drops the calls that stay silent
  QTimer resume_;  // listens again after the system ran out of descriptors
  struct Call {
    std::unique_ptr<QSocketNotifier> notifier;
    CallReader reader;
    std::chrono::steady_clock::time_point opened;
  };
  std::map<int, Call> calls_;
};

}  // namespace vardelo
