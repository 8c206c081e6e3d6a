#include "presentation/deadendwatch.h"

#include <array>
#include <chrono>
#include <deque>

#include "presentation/tilehash.h"
#include "presentation/deadendlimits.h"
#include "solver/hint.h"

namespace vardelo {
namespace {


// The lowest cell the piece can walk to: the same for every cell of the part
// of the board it walks in.
int regionof(const Level& l, const GameState& s) {
  if (!onboard(l.playerx, l.playery)) return -1;
  auto free = [&s](int c) {
    const uint8_t code = s.sightmap.at(c % board::columns * board::cellsize + board::halfcell,
                                       c / board::columns * board::cellsize + board::halfcell);
    return code != code::wall && code != code::water && code != code::hole && code != code::box;
  };
  std::array<bool, board::cells> seen{};
  std::deque<int> open{cellindex(l.playerx, l.playery)};
  seen[static_cast<size_t>(open.front())] = true;
  int lowest = open.front();
  while (!open.empty()) {
    const int c = open.front();
    open.pop_front();
    lowest = std::min(lowest, c);
    const int col = c % board::columns, row = c / board::columns;
    const int next[4] = {col > 0 ? c - 1 : -1, col + 1 < board::columns ? c + 1 : -1,
                         row > 0 ? c - board::columns : -1, row + 1 < board::rows ? c + board::columns : -1};
    for (int n : next)
      if (n >= 0 && !seen[static_cast<size_t>(n)] && free(n)) {
        seen[static_cast<size_t>(n)] = true;
        open.push_back(n);
      }
  }
  return lowest;
}

}  // namespace

DeadEndWatch::DeadEndWatch(QObject* parent) : QObject(parent), limits(deadendlimits()) {}

DeadEndWatch::~DeadEndWatch() {
  if (job_) stopped_.push_back(job_);
  for (auto& job : stopped_) job->cancel = true;
  for (auto& job : stopped_)
    if (job->thread.joinable()) job->thread.join();
}

uint64_t DeadEndWatch::arrangement(const Level& l, const GameState& s) {
  uint64_t h = 0xcbf29ce484222325ull;
  h = hashtiles(h, l);
  h = hashmix(h, s.holesfilled);
  h = hashmix(h, static_cast<uint64_t>(regionof(l, s) + 1));
  return h | 1;  // never 0, which stands for no arrangement
}

void DeadEndWatch::reap() {
  std::erase_if(stopped_, [](const std::shared_ptr<Job>& job) {
    if (!job->done) return false;
    if (job->thread.joinable()) job->thread.join();
    return true;
  });
}

void DeadEndWatch::look(const Level& level, const GameState& state) {
  reap();
  const uint64_t key = arrangement(level, state);
  if (key == lookedkey_) return;
  lookedkey_ = key;
  if (job_) {
    job_->cancel = true;
    stopped_.push_back(job_);
    job_.reset();
  }
  ++looks_;
  auto job = std::make_shared<Job>();
  job->level = level;
  job->state = state;
  job->limits = limits;
  job->limits.cancel = &job->cancel;
  job->key = key;
  job_ = job;
  Job* raw = job.get();
  job->thread = std::thread([this, raw] {
    const auto start = std::chrono::steady_clock::now();
    const solver::Hint hint = solver::findhint(raw->level, raw->state, raw->limits);
    raw->lost = hint.outcome == solver::Outcome::unsolvable;
    raw->seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    raw->done = true;
    QMetaObject::invokeMethod(this, [this, raw] { answered(raw); }, Qt::QueuedConnection);
  });
}

void DeadEndWatch::answered(Job* answer) {
  reap();
  if (!job_ || answer != job_.get()) return;  // told to stop meanwhile
  const std::shared_ptr<Job> job = job_;
  job_.reset();
  if (job->thread.joinable()) job->thread.join();
  lastseconds_ = job->seconds;
  if (!job->lost || job->key != lookedkey_) return;
  provenkey_ = job->key;
  if (onproof) onproof();
}

}  // namespace vardelo
