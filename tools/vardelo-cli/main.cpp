// vardelo-cli: the game's engine without a window.
#include <cstdio>
#include <cstring>

#include "commands.h"
#include "core/version.h"

namespace {

struct Command {
  const char* name;
  const char* usage;
  int (*run)(const cli::Args&);
};

const Command kCommands[] = {
    {"check", "check FILE", cli::checkcommand},
    {"rewrite", "rewrite FILE OUT", cli::rewritecommand},
    {"play", "play FILE KEYS [--level N] [--lurd]", cli::playcommand},
    {"solve", "solve FILE [--level N] [--lurd] [--seconds S] [--max-nodes N] [--max-mb M] [--threads N] [--any] [--plan NAME]",
     cli::solvecommand},
    {"hint", "hint FILE KEYS [--level N] [--lurd] [--seconds S] [--max-nodes N] [--threads N] [--fewest-pushes | --any] [--shorter]", cli::hintcommand},
    {"import", "import [--level N] XSBFILE OUT", cli::importcommand},
    {"collection", "collection FILE", cli::collectioncommand},
    {"game", "game PLAYER KEYS [CUSTOMLEVEL]", cli::gamecommand},
    {"folders", "folders", cli::folderscommand},
};

int usage() {
  std::fprintf(stderr, "usage:");
  for (const auto& c : kCommands) std::fprintf(stderr, "\n  vardelo-cli %s", c.usage);
  std::fprintf(stderr, "\n  vardelo-cli --version\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::fputs(vardelo::versiontext("vardelo-cli").c_str(), stdout);
    return 0;
  }
  for (const auto& c : kCommands) {
    if (std::strcmp(argv[1], c.name) == 0) {
      cli::Args args(argv + 2, argv + argc);
      return c.run(args);
    }
  }
  return usage();
}
