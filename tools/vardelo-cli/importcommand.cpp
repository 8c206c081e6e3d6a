// vardelo-cli import XSBFILE OUT: the editor's XSB import and save without
// its window. Each message the editor would show goes to its own line.
#include <cstdio>
#include <iostream>

#include "commands.h"
#include "editor/editordocument.h"
#include "editor/levelio.h"
#include "editor/xsbimport.h"

namespace cli {

int importcommand(const Args& args) {
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: vardelo-cli import XSBFILE OUT\n");
    return 2;
  }
  quillmap::EditorDocument doc;
  auto show = [](const std::string& text) { std::cout << text << '\n'; };
  if (!quillmap::importxsbfile(doc, args[0], show)) return 1;
  // The panel's settings of a freshly imported level: no sight, no limit.
  std::string error;
  if (!quillmap::savelevel(args[1], doc, quillmap::LevelSettings{}, error)) {
    show(quillmap::kCantSave);
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace cli
