#pragma once
// Message boxes go through this interface, so that tests never wait on a
// modal window.
#include <QString>

class QMessageBox;
class QWidget;

namespace vardelo {

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A one-line message with an OK button.
  virtual void message(const QString& text) = 0;
  // A question with Yes and No buttons: true for Yes.
  virtual bool ask(const QString& text) = 0;
};

// The boxes at the game's zoom, read when each box opens (`zoom` unset: 1),
// so that their text is as large as the game's own beside them.
class MessageBoxDialogs : public Dialogs {
 public:
  explicit MessageBoxDialogs(QWidget* parent = nullptr, const int* zoom = nullptr) : parent_(parent), zoom_(zoom) {}
  void message(const QString& text) override;
  bool ask(const QString& text) override;

 private:
  QWidget* parent_;
  const int* zoom_;
};

// The box's text, buttons and icon made `zoom` times their usual size.
void zoommessagebox(QMessageBox& box, int zoom);

}  // namespace vardelo
