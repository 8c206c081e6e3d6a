#include "editor/history.h"

#include <QUndoCommand>

namespace quillmap {
namespace {

class Step : public QUndoCommand {
 public:
  Step(History& history, Snapshot before, Snapshot after, const QString& text, int key,
       int session)
      : QUndoCommand(text), history_(history), before_(std::move(before)),
        after_(std::move(after)), key_(key), session_(session) {}

  void undo() override { history_.show(before_); }
  void redo() override {
    // The first redo is the push: the document already is `after_`.
    if (!first_) history_.show(after_);
    first_ = false;
  }
  int id() const override { return key_ > 0 ? key_ : -1; }
  bool mergeWith(const QUndoCommand* other) override {
    auto* o = static_cast<const Step*>(other);
    if (o->key_ != key_ || o->session_ != session_ || o->before_->selection != after_->selection)
      return false;
    after_ = o->after_;
    setObsolete(*after_ == *before_);
    return true;
  }

 private:
  History& history_;
  Snapshot before_, after_;
  int key_;
  int session_;  // steps of one edit of a field (focus in to Enter or out) merge
  bool first_ = true;
};

}  // namespace

History::History(EditorDocument& doc, QObject* parent) : QObject(parent), doc_(doc) {
  stack_.setUndoLimit(0);  // unlimited
  connect(&stack_, &QUndoStack::cleanChanged, this,
          [this](bool clean) { emit modifiedchanged(!clean); });
}

bool History::edit(const QString& text, const std::function<void(EditorDocument&)>& change,
                   int mergekey) {
  if (pending_) {  // inside a drag: part of its step
    change(doc_);
    emit changed();
    return true;
  }
  Snapshot before = snapshot();
  change(doc_);
  if (doc_ == *before) return false;
  stack_.push(new Step(*this, std::move(before), snapshot(), text, mergekey, session_));
  emit changed();
  return true;
}

Snapshot History::snapshot() {
  // Consecutive steps share the document between them: the after of one is
  // the before of the next, kept once.
  if (!current_ || !(*current_ == doc_)) current_ = std::make_shared<const EditorDocument>(doc_);
  return current_;
}

void History::show(const Snapshot& s) {
  // An undo in the middle of a gesture ends the gesture: what it did so far
  // is part of the state undone.
  pending_.reset();
  doc_ = *s;
  current_ = s;
  emit changed();
}

void History::begin() { pending_ = doc_; }

bool History::commit(const QString& text) {
  if (!pending_) return false;
  auto before = std::make_shared<const EditorDocument>(std::move(*pending_));
  pending_.reset();
  if (doc_ == *before) return false;
  stack_.push(new Step(*this, std::move(before), snapshot(), text, 0, session_));
  emit changed();
  return true;
}

void History::cancel() {
  if (!pending_) return;
  doc_ = std::move(*pending_);
  pending_.reset();
  emit changed();
}

void History::restart() {
  pending_.reset();
  current_.reset();
  stack_.clear();
  stack_.setClean();
  emit changed();
}

}  // namespace quillmap
