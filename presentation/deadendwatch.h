#pragma once
// A look ahead after every push: a short search in the background (the
// hint's solver, a budget of a few thousand positions and some tens of
// milliseconds) for a proof that the level can no longer be solved from the
// position on the field. The next change of the boxes drops it. Only a
// proof counts: a search that runs out says nothing.
#include <QObject>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "core/state.h"
#include "solver/search.h"

namespace vardelo {

class DeadEndWatch : public QObject {
 public:
  explicit DeadEndWatch(QObject* parent = nullptr);
  ~DeadEndWatch() override;

  // What the position is for the look: the boxes, the water, the doors and
  // buttons and the part of the board the piece can walk in. Walking inside
  // that part changes nothing of whether the level can still be solved.
  static uint64_t arrangement(const Level& level, const GameState& state);

  // The position on the field; a new arrangement starts a search, and one
  // under way for another is told to stop.
  void look(const Level& level, const GameState& state);
  // Whether the arrangement was proven lost.
  bool proven(uint64_t arrangement) const { return provenkey_ != 0 && arrangement == provenkey_; }
  bool searching() const { return job_ != nullptr; }

  // The budget of one look.
  solver::Limits limits;
  // On the window's thread when a proof has come in.
  std::function<void()> onproof;
  // The looks made, and how long the last one took (seconds).
  int looks() const { return looks_; }
  double lastseconds() const { return lastseconds_; }

 private:
  struct Job {
    Level level;
    GameState state;
    solver::Limits limits;
    uint64_t key = 0;
    bool lost = false;
    double seconds = 0;
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    std::thread thread;
  };
  void answered(Job* job);
  void reap();

  uint64_t lookedkey_ = 0;
  uint64_t provenkey_ = 0;
  std::shared_ptr<Job> job_;
  std::vector<std::shared_ptr<Job>> stopped_;  // told to stop, not yet joined
  int looks_ = 0;
  double lastseconds_ = 0;
};

}  // namespace vardelo
