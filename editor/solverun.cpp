#include "editor/solverun.h"

#include <chrono>

#include "core/scratchfolder.h"
#include "editor/levelio.h"

namespace quillmap {

struct SolveRun::State {
  vardelo::ScratchFolder folder{"quillmap-solve"};
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
  std::atomic<bool> done{false};
  std::atomic<bool> cancel{false};
  std::atomic<uint64_t> nodes{0};
  solver::FileResult result;
};

SolveRun::SolveRun(QObject* parent) : QObject(parent) {
  poll_.setInterval(100);
  connect(&poll_, &QTimer::timeout, this, &SolveRun::poll);
}

SolveRun::~SolveRun() {
  if (thread_.joinable()) thread_.join();
  for (auto& t : abandoned_) t.join();
}

bool SolveRun::start(const EditorDocument& doc, double seconds, std::string& error,
                     bool fewestpushes) {
  if (state_) {
    error = "A search is still running.";
    return false;
  }
  auto state = std::make_shared<State>();
  if (state->folder.path().empty()) {
    error = "No folder for the search could be made.";
    return false;
  }
  const auto file = state->folder.path() / "level.level";
  if (!savelevel(file, doc, error)) return false;
  solver::Limits limits;
  limits.seconds = seconds;
  limits.fewestpushes = fewestpushes;
  limits.cancel = &state->cancel;
  // Called on the search's thread: only the atomic count is shared.
  limits.progress = [s = state.get()](const solver::Progress& p) { s->nodes = p.nodes; };
  state_ = state;
  thread_ = std::thread([state, file, limits] {
    state->result = solver::solvefile(file, limits);
    state->done = true;
  });
  poll_.start();
  return true;
}

double SolveRun::elapsed() const {
  if (!state_) return 0;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - state_->started).count();
}

uint64_t SolveRun::nodes() const { return state_ ? state_->nodes.load() : 0; }

void SolveRun::abandon() {
  if (state_) state_->cancel = true;
  state_.reset();
  poll_.stop();
  if (thread_.joinable()) abandoned_.push_back(std::move(thread_));
}

void SolveRun::poll() {
  if (!state_) return;
  if (!state_->done) {
    emit tick(elapsed(), nodes());
    return;
  }
  poll_.stop();
  thread_.join();
  const solver::FileResult result = state_->result;
  state_.reset();
  emit finished(result);
}

QString resulttext(const solver::FileResult& r, double seconds) {
  if (!r.readable) return QStringLiteral("The solver cannot read the level: %1").arg(QString::fromStdString(r.error));
  switch (r.search.outcome) {
    case solver::Outcome::solved:
      return QStringLiteral("Solved: %1 %2, %3 %4.")
          .arg(r.search.moves)
          .arg(r.search.moves == 1 ? "move" : "moves")
          .arg(r.search.pushes)
          .arg(r.search.pushes == 1 ? "push" : "pushes");
    case solver::Outcome::unsolvable: return QStringLiteral("The level has no solution.");
    case solver::Outcome::unknown: break;
  }
  return QStringLiteral("No answer within %1 seconds.").arg(seconds);
}

}  // namespace quillmap
