#include "solver/solver.h"

#include "levelfile/levelreader.h"
#include "solver/proof.h"

namespace solver {

FileResult solvefile(const std::filesystem::path& level, const Limits& limits) {
  FileResult out;
  levelfile::FileError error;
  auto data = levelfile::readlevel(level, levelfile::TargetUnits::Pixels, error);
  if (!data) {
    out.error = error.text();
    return out;
  }
  out.readable = true;
  std::string why;
  auto board = makeboard(*data, why);
  if (!board) {
    out.search.stopwith(Stop::notmodelled, "not modelled by the solver: " + why);
    return out;
  }
  out.search = search(*board, limits);
  if (out.search.outcome != Outcome::solved) return out;

  // A solution the engine does not accept is never reported.
  const Proof proof = replay(level, out.search.keys);
  if (proof.solved && proof.keysused < out.search.keys.size()) {
    // The engine solved the level before the last key: what it pressed is
    // the solution, counted as the engine counted it.
    out.search.keys.resize(proof.keysused);
    out.search.moves = proof.moves;
    out.search.pushes = proof.pushes;
  }
  if (!proof.solved || proof.moves != out.search.moves || proof.pushes != out.search.pushes) {
    out.search.outcome = Outcome::unknown;
    out.search.stopwith(Stop::internal,
                        proof.error.empty()
                            ? "internal error: the engine does not confirm the solution " + out.search.keys
                            : "internal error: " + proof.error);
    out.search.keys.clear();
    out.search.moves = out.search.pushes = 0;
  }
  return out;
}

}  // namespace solver
