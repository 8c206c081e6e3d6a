#pragma once
// The dialogs of the desktop: QMessageBox, QInputDialog, QFileDialog.
#include <QWidget>

#include "editor/dialogs.h"

namespace quillmap {

class QtDialogs : public Dialogs {
 public:
  explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void setparent(QWidget* parent) { parent_ = parent; }
  // The folder the first file dialog opens in.
  void setfolder(const QString& folder) { folder_ = folder; }

  void message(const QString& text) override;
  Answer savechanges(const QString& text) override;
  bool ask(const QString& text) override;
  std::optional<bool> askorcancel(const QString& text) override;
  std::optional<QString> prompt(const QString& text, const QString& answer) override;
  std::optional<int> choose(const QString& text, const QStringList& items) override;
  std::optional<QString> openfile(const QString& filter) override;
  std::optional<QString> savefile(const QString& filter, const QString& suggested) override;

  // "Vardelo levels (*.level)|*.level|XSB-files (*.xsb)|*.xsb" as Qt writes
  // it: "Vardelo levels (*.level);;XSB-files (*.xsb)".
  static QString qtfilter(const QString& filter);

 private:
  QWidget* parent_;
  QString folder_;  // the last folder a file was chosen in
};

}  // namespace quillmap
