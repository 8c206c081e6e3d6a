// vardelo-cli import [--level N] XSBFILE OUT: the editor's XSB import and
// save without its window. Each message the editor would show goes to its
// own line; the reason a map is refused goes to standard error.
#include <cstdio>
#include <iostream>

#include "commands.h"
#include "editor/editordocument.h"
#include "editor/levelio.h"
#include "editor/xsbimport.h"

namespace cli {

int importcommand(const Args& given) {
  Args args = given;
  int number = 0;  // 0: the file must hold one level
  if (!takelevel(args, number)) return 2;
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: vardelo-cli import [--level N] XSBFILE OUT\n");
    return 2;
  }
  auto refuse = [](const std::string& reason) {
    std::cout << quillmap::kNotValidXsb << '\n';
    std::fprintf(stderr, "%s\n", reason.c_str());
    return 1;
  };
  const size_t asked = number == 0 ? 1 : static_cast<size_t>(number);
  std::string error;
  auto file = quillmap::readxsbfile(args[0], error, asked);
  if (!file) return refuse(error);
  if (number == 0 && file->total > 1)
    return refuse(args[0] + ": the file holds " + std::to_string(file->total) +
                  " levels: choose one with --level N");
  quillmap::EditorDocument doc;
  const auto result = quillmap::importasked(*file, asked, doc);
  if (!result.ok) return refuse(args[0] + ": " + result.reason);
  for (const auto& notice : result.notices) std::cout << notice << '\n';
  if (!quillmap::savelevel(args[1], doc, error)) {
    std::cout << quillmap::kCantSave << '\n';
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace cli
