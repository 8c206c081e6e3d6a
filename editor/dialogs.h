#pragma once
// Every message box, text prompt and file dialog of the editor goes through
// this interface, so that tests answer them and never block.
#include <QString>
#include <optional>

namespace quillmap {

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A message box with an OK button.
  virtual void message(const QString& text) = 0;
  // A text prompt; nothing when it was cancelled.
  virtual std::optional<QString> prompt(const QString& text, const QString& answer) = 0;
  // File dialogs with a filter of descriptions and patterns separated by
  // "|"; nothing when cancelled.
  virtual std::optional<QString> openfile(const QString& filter) = 0;
  virtual std::optional<QString> savefile(const QString& filter) = 0;
};

}  // namespace quillmap
