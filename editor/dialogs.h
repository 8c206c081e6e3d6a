#pragma once
// Every message box, question, text prompt and file dialog of the editor
// goes through this interface, so that tests answer them and never block.
// Message boxes and Yes/No questions are the game's own interface; the
// editor asks more.
#include <QString>
#include <QStringList>
#include <optional>

#include "presentation/dialogs.h"

namespace quillmap {

enum class Answer { save, discard, cancel };

class Dialogs : public vardelo::Dialogs {
 public:
  // "Save changes?" with Save, Discard and Cancel.
  virtual Answer savechanges(const QString& text) = 0;
  // A question with Yes, No and Cancel: nothing for Cancel, Esc or the
  // close box, which must never count as an answer.
  virtual std::optional<bool> askorcancel(const QString& text) = 0;
  // A text prompt; nothing when it was cancelled.
  virtual std::optional<QString> prompt(const QString& text, const QString& answer) = 0;
  // One of `items` (its index); nothing when cancelled.
  virtual std::optional<int> choose(const QString& text, const QStringList& items) = 0;
  // File dialogs with a filter of descriptions and patterns separated by
  // "|"; nothing when cancelled. `suggested` is the file the save dialog
  // starts at, in its folder.
  virtual std::optional<QString> openfile(const QString& filter) = 0;
  virtual std::optional<QString> savefile(const QString& filter, const QString& suggested = {}) = 0;
};

}  // namespace quillmap
