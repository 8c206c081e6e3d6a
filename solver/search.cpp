#include "solver/search.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <memory>
#include <mutex>
#include <thread>

#include "solver/forward.h"
#include "solver/reverse.h"
#include "solver/schedule.h"
#include "solver/statetable.h"

namespace solver {

const char* outcomename(Outcome o) {
  switch (o) {
    case Outcome::solved: return "solved";
    case Outcome::unsolvable: return "unsolvable";
    default: return "unknown";
  }
}

const char* stoptext(Stop s) {
  switch (s) {
    case Stop::none: return "";
    case Stop::stopped: return "stopped";
    case Stop::cancelled: return "cancelled";
    case Stop::time: return "time limit reached";
    case Stop::nodes: return "node limit reached";
    case Stop::memory: return "memory limit reached";
    case Stop::macros: return "no position left to try with macro moves";
    case Stop::declined: return "the backward search cannot run here";
    case Stop::notmodelled: return "not modelled by the solver";
    case Stop::internal: return "internal error";
  }
  return "";
}

namespace {

using Clock = std::chrono::steady_clock;

// The searches' buffers are large and each is freed when its search ends,
// often on another thread than the one that takes the memory next. The C
// library would keep a freed buffer in the heap of the thread that had it
// (it raises the size from which it maps memory of its own to the largest
// buffer freed), where no other thread uses it: the resident size would
// pass the limit. With the size fixed, every large buffer is mapped and
// goes back to the system when freed.
void returnfreedmemory() {
#ifdef __GLIBC__
  static const bool once = [] { return mallopt(M_MMAP_THRESHOLD, 1 << 20) == 1; }();
  (void)once;
#endif
}

// One thread's work as it runs.
struct Worker {
  WorkerPlan plan;
  std::unique_ptr<Budget> share;  // its part of the budget, when it keeps some
  std::atomic<bool> stop{false};
  std::atomic<const ForwardSearch*> forward{nullptr};
  std::atomic<const ReverseSearch*> reverse{nullptr};
  uint64_t donepositions = 0;  // stored by the searches already finished
  bool finished = false;
  std::vector<SearchResult> results;  // one per search run
};

// One call of search(): its workers, each on a thread of its own, and the
// watch on the calling thread that stops them at the first answer that
// settles the question.
class Call {
 public:
  Call(const Board& board, const Limits& limits);
  SearchResult run();

 private:
  void work(size_t index);
  // Runs one search of a worker's list until its own share of the time.
  SearchResult runstep(Worker& w, Budget& mine, const Strategy& strategy, Clock::time_point own);
  template <typename S>
  SearchResult runseen(Worker& w, S& s, std::atomic<const S*>& slot, Budget& mine);
  bool waitforroom(Worker& w, Budget& mine, int64_t want);
  bool skipped(const Worker& w, size_t k, bool again) const;
  // Waits for the answer; the reason all stopped short when none came.
  Stop watch(SearchResult& best);
  void reportprogress();
  SearchResult summary(SearchResult best, Stop why) const;

  const Board& board_;
  const Limits& limits_;
  const Clock::time_point started_, deadline_;
  Shared shared_;
  Budget budget_;
  std::vector<std::unique_ptr<Worker>> workers_;
  std::mutex mutex_;
  std::condition_variable changed_;
  // Workers done or waiting for memory: when all are, none will give any back.
  std::atomic<size_t> idle_{0};
};

Call::Call(const Board& board, const Limits& limits)
    : board_(board),
      limits_(limits),
      started_(Clock::now()),
      deadline_(started_ + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(std::min(limits.seconds, 1e7)))),
      budget_(limits.maxbytes) {
  shared_.maxnodes = limits.maxnodes;
  returnfreedmemory();
  const auto plans = chooseworkers(board, limits, threadcount(limits));
  // Each thread's stack and the C library's heap for it, for the whole call
  // (threadcount() made sure the limit pays for them).
  budget_.take(static_cast<int64_t>(plans.size() * kThreadBytes));
  for (const WorkerPlan& plan : plans) {
    auto w = std::make_unique<Worker>();
    w->plan = plan;
    if (w->plan.reserve > 0)
      w->share = std::make_unique<Budget>(
          budget_, static_cast<size_t>(w->plan.reserve * static_cast<double>(limits.maxbytes)));
    workers_.push_back(std::move(w));
  }
}

SearchResult Call::run() {
  std::vector<std::thread> running;
  for (size_t i = 0; i < workers_.size(); ++i) running.emplace_back([this, i] { work(i); });
  SearchResult best;
  const Stop why = watch(best);
  shared_.stop = true;
  for (auto& t : running) t.join();
  return summary(std::move(best), why);
}

// Waits until `mine` has `want` bytes of room, keeping none for itself from
// then on; false when the search stops, the time is nearly up or no other
// worker is left to give any back.
bool Call::waitforroom(Worker& w, Budget& mine, int64_t want) {
  // While it waits, what it keeps would stand in the way of the others.
  mine.release();
  idle_.fetch_add(1);
  bool room = false;
  while (!w.stop.load() && !shared_.stop.load() && idle_.load() < workers_.size() &&
         Clock::now() + std::chrono::seconds(2) < deadline_) {
    if (mine.room() >= want) {
      room = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  idle_.fetch_sub(1);
  return room;
}

// Where macros never apply, the same search without them after one with
// them would only do again what the one before did.
bool Call::skipped(const Worker& w, size_t k, bool again) const {
  if (k == 0 || again) return false;
  const bool macrosapply = limits_.macros && limits_.prune && board_.still;  // as the searches decide it
  const Strategy& s = w.plan.steps[k].strategy;
  const Strategy& before = w.plan.steps[k - 1].strategy;
  if (macrosapply || s.macros || !before.macros) return false;
  return s.order == before.order && s.weight == before.weight && s.seed == before.seed;
}

// Runs a search that the progress reports can see while it runs.
template <typename S>
SearchResult Call::runseen(Worker& w, S& s, std::atomic<const S*>& slot, Budget& mine) {
  slot.store(&s);
  SearchResult r = s.run();
  {
    std::lock_guard lock(mutex_);
    slot.store(nullptr);
    w.donepositions += r.positions;
  }
  // Its memory is freed: the others may have it.
  mine.giveback(s.taken());
  return r;
}

SearchResult Call::runstep(Worker& w, Budget& mine, const Strategy& strategy,
                           Clock::time_point own) {
  if (strategy.order == Order::reverse) {
    ReverseSearch s(board_, limits_, strategy.weight, strategy.seed != 0, strategy.turns,
                    {mine, std::min(own, deadline_), shared_.nodes, shared_.maxnodes, w.stop,
                     shared_.stop});
    return runseen(w, s, w.reverse, mine);
  }
  ForwardSearch s(board_, limits_, strategy, mine, std::min(own, deadline_), shared_, w.stop);
  return runseen(w, s, w.forward, mine);
}

void Call::work(size_t index) {
  Worker& w = *workers_[index];
  Budget& mine = w.share ? *w.share : budget_;
  const auto& steps = w.plan.steps;
  bool again = false;  // the search runs again, with more memory
  size_t before = 0;   // the bytes it held when it ran out the last time, once it ran again
  for (size_t k = 0; k < steps.size(); ++k) {
    if (skipped(w, k, again)) continue;
    again = false;
    const double left = std::chrono::duration<double>(deadline_ - Clock::now()).count();
    const auto own = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(std::max(0.0, left) * steps[k].share));
    SearchResult r = runstep(w, mine, steps[k].strategy, own);
    // A later search takes over only from one that ran out.
    const bool ranout = r.outcome == Outcome::unknown && r.stop != Stop::stopped && r.stop != Stop::nodes;
    const bool unproven = r.outcome == Outcome::solved && !r.fewestpushes;
    std::unique_lock lock(mutex_);
    if (limits_.trace) limits_.trace(static_cast<int>(index), nameof(steps[k].strategy), r);
    w.results.push_back(std::move(r));
    if (w.stop.load()) break;
    if (unproven && w.plan.provesafter && k + 1 < steps.size()) {
      k = steps.size() - 2;  // on to the proof
      continue;
    }
    if (!ranout) break;
    // Out of memory at the end of its list, beside other workers: once
    // they have given back as much again as it held, the last search
    // starts again with the room, as it would on one thread.
    // A run again that held no more than the run before gains nothing from
    // another.
    const size_t held = w.results.back().bytes;
    if (k + 1 == steps.size() && workers_.size() > 1 && w.results.back().stop == Stop::memory &&
        (before == 0 || held > before)) {
      const auto want = static_cast<int64_t>(2 * held + (size_t{1} << 20));
      lock.unlock();
      const bool room = waitforroom(w, mine, want);
      lock.lock();
      if (room) again = true, before = std::max<size_t>(held, 1), --k;
    }
  }
  // What it kept and no longer needs goes to the others.
  if (w.share) w.share->release();
  idle_.fetch_add(1);
  std::lock_guard lock(mutex_);
  w.finished = true;
  changed_.notify_all();
}

// Called with the mutex held; lets it go while the caller hears.
void Call::reportprogress() {
  Progress p;
  p.nodes = shared_.nodes.load();
  for (auto& w : workers_) {
    p.positions += w->donepositions;
    if (const ForwardSearch* s = w->forward.load()) p.positions += s->positions();
    if (const ReverseSearch* s = w->reverse.load()) p.positions += s->positions();
  }
  p.seconds = std::chrono::duration<double>(Clock::now() - started_).count();
  mutex_.unlock();
  limits_.progress(p);
  mutex_.lock();
}

Stop Call::watch(SearchResult& best) {
  bool settled = false;
  auto lastreport = Clock::now();
  std::unique_lock lock(mutex_);
  for (;;) {
    bool alldone = true;
    for (auto& w : workers_) {
      alldone = alldone && w->finished;
      for (auto& r : w->results) {
        if (r.outcome == Outcome::unsolvable || (r.outcome == Outcome::solved && r.fewestpushes) ||
            (r.outcome == Outcome::solved && (limits_.any || !limits_.fewestpushes))) {
          if (!settled) best = r, settled = true;
        } else if (!settled && r.outcome == Outcome::solved &&
                   (best.outcome != Outcome::solved || r.pushes < best.pushes)) {
          best = r;  // kept while A* goes on
        }
      }
    }
    if (settled || alldone) return Stop::none;
    const bool cancelled = limits_.cancel && limits_.cancel->load();
    if (cancelled) return Stop::cancelled;
    if (Clock::now() >= deadline_) return Stop::time;
    // A best-first solution: the other best-first searches may rest, and
    // A* may have the memory kept for them.
    if (best.outcome == Outcome::solved)
      for (auto& w : workers_)
        if (w->plan.steps.back().strategy.order != Order::optimal) w->stop = true;
    changed_.wait_for(lock, std::chrono::milliseconds(20));
    if (limits_.progress && Clock::now() - lastreport > std::chrono::milliseconds(250)) {
      lastreport = Clock::now();
      reportprogress();
    }
  }
}

SearchResult Call::summary(SearchResult out, Stop why) const {
  if (out.outcome == Outcome::unknown) {
    // Nothing found: say why the search stopped, the first reason met.
    // A worker's last search says why that worker gave up.
    out.stopwith(why);
    for (auto& w : workers_)
      if (out.stop == Stop::none && !w->results.empty() && w->results.back().stop != Stop::stopped)
        out.stop = w->results.back().stop, out.note = w->results.back().note;
    if (out.stop == Stop::none && out.note.empty()) out.stopwith(Stop::stopped);
  }
  out.nodes = shared_.nodes.load();
  out.positions = 0;
  size_t each = 0;  // every search's most bytes, added up
  out.sheds = 0;
  for (auto& w : workers_)
    for (auto& r : w->results) out.positions += r.positions, each += r.bytes, out.sheds += r.sheds;
  out.perposition = out.positions ? static_cast<double>(each) / static_cast<double>(out.positions) : 0;
  out.bytes = static_cast<size_t>(static_cast<int64_t>(limits_.maxbytes) - budget_.least.load());
  out.seconds = std::chrono::duration<double>(Clock::now() - started_).count();
  return out;
}

}  // namespace

SearchResult search(const Board& board, const Limits& limits) { return Call(board, limits).run(); }

}  // namespace solver
