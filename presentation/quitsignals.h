#pragma once
// The game ends in order when the system asks it to: SIGTERM (a logout, a
// shutdown), SIGINT (Ctrl+C in a terminal) and SIGHUP (the terminal closed).
// The handler itself only writes the signal's number into a pipe; the event
// loop reads it and calls `onsignal`, where anything may be done.
#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace vardelo {

class QuitSignals : public QObject {
 public:
  // One at a time in a process; false from active() when the pipe or the
  // handlers could not be set up.
  explicit QuitSignals(std::function<void(int)> onsignal, QObject* parent = nullptr);
  // Puts the signals' former handlers back.
  ~QuitSignals() override;
  bool active() const { return notifier_ != nullptr; }

 private:
  std::function<void(int)> onsignal_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace vardelo
