#pragma once
// Every change of the document as a step that can be undone and redone,
// kept on a QUndoStack. A step holds the document before and after it, so
// any edit, however it was made, undoes exactly; neighbouring steps share
// the state between them. The stack's clean state is
// the level as last saved or opened.
#include <QObject>
#include <QUndoStack>
#include <functional>
#include <memory>
#include <optional>

#include "editor/editordocument.h"

namespace quillmap {

using Snapshot = std::shared_ptr<const EditorDocument>;

class History : public QObject {
  Q_OBJECT

 public:
  explicit History(EditorDocument& doc, QObject* parent = nullptr);

  EditorDocument& document() { return doc_; }
  QUndoStack& stack() { return stack_; }

  // Runs `change` on the document as one step named `text`; a change that
  // changes nothing leaves no step. Steps with the same nonzero `mergekey`
  // that follow each other on the same selected object, within one edit of
  // a field, become one (typing "Alpha" into a field is one step). Returns whether the document
  // changed.
  bool edit(const QString& text, const std::function<void(EditorDocument&)>& change,
            int mergekey = 0);
  // The edit of a field ends (Enter, or the field is left): the next change
  // is a step of its own, whatever its key.
  void endmerge() { ++session_; }

  // An edit spread over several events (a drag): `begin` keeps the document
  // as it is now, the document may then change freely, and `commit` makes
  // one step of everything since (`cancel` puts the kept document back).
  void begin();
  bool commit(const QString& text);
  void cancel();
  bool open() const { return pending_.has_value(); }

  // A new document: no steps, and clean.
  void restart();
  void setclean() { stack_.setClean(); }
  bool modified() const { return !stack_.isClean(); }

  // The document changed outside `edit` (undo, redo, restart) or inside it:
  // the views show it again.
  void notify() { emit changed(); }
  // The document becomes a kept state (an undo or a redo).
  void show(const Snapshot& s);

 signals:
  void changed();
  void modifiedchanged(bool modified);

 private:
  EditorDocument& doc_;
  QUndoStack stack_;
  Snapshot snapshot();

  std::optional<EditorDocument> pending_;
  Snapshot current_;  // the last state kept, shared by the steps around it
  int session_ = 0;
};

}  // namespace quillmap
