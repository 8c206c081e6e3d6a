#pragma once
// The solver on the open level, away from the window: the level is saved
// into a folder of its own and searched on a thread of its own, so the
// editor stays in use. A run that is given up (`abandon`) is told to stop
// and is no longer reported; the object waits for its searches to end
// only when it is destroyed.
#include <QObject>
#include <QTimer>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "editor/editordocument.h"
#include "solver/solver.h"

namespace quillmap {

class SolveRun : public QObject {
  Q_OBJECT

 public:
  explicit SolveRun(QObject* parent = nullptr);
  ~SolveRun() override;

  // Starts a search of `doc` as it is now, for the first answer or for the
  // proof of the fewest pushes; false (and `error`) when the level could not
  // be written for it or a search is still running.
  bool start(const EditorDocument& doc, double seconds, std::string& error,
             bool fewestpushes = false);
  bool running() const { return state_ != nullptr; }
  // Seconds since the start of the search that runs.
  double elapsed() const;
  // Positions the running search has expanded so far.
  uint64_t nodes() const;
  // The running search is no longer reported.
  void abandon();

 signals:
  void finished(const solver::FileResult& result);
  void tick(double seconds, uint64_t nodes);

 private:
  struct State;
  void poll();

  std::shared_ptr<State> state_;
  std::thread thread_;
  std::vector<std::thread> abandoned_;  // told to stop, ending soon
  QTimer poll_;
};

// One line for a result: "Solved: 20 moves, 1 push.", "The level has no
// solution.", "No answer within 3 seconds." (the reason added when the
// level could not be read).
QString resulttext(const solver::FileResult& result, double seconds);

}  // namespace quillmap
