#include "presentation/quitsignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iterator>

namespace vardelo {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
int pipefds[2] = {-1, -1};
struct sigaction former[std::size(kSignals)];

// Only what is safe in a handler: one write, errno kept.
void onsignalhandler(int signal) {
  const int saved = errno;
  const unsigned char number = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t n = ::write(pipefds[1], &number, 1);
  errno = saved;
}

}  // namespace

QuitSignals::QuitSignals(std::function<void(int)> onsignal, QObject* parent)
    : QObject(parent), onsignal_(std::move(onsignal)) {
  if (pipefds[0] >= 0 || ::pipe2(pipefds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction action {};
  action.sa_handler = onsignalhandler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &action, &former[i]);
  notifier_ = std::make_unique<QSocketNotifier>(pipefds[0], QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
    unsigned char number = 0;
    int last = 0;
    while (::read(pipefds[0], &number, 1) == 1) last = number;
    if (last != 0 && onsignal_) onsignal_(last);
  });
}

QuitSignals::~QuitSignals() {
  if (!notifier_) return;
  for (size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &former[i], nullptr);
  notifier_.reset();
  ::close(pipefds[0]);
  ::close(pipefds[1]);
  pipefds[0] = pipefds[1] = -1;
}

}  // namespace vardelo
