#include "editor/qtdialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

namespace quillmap {

void QtDialogs::message(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Quillmap"), QString(text).replace("\r\n", "\n"),
                  QMessageBox::Ok, parent_);
  box.exec();
}

std::optional<QString> QtDialogs::prompt(const QString& text, const QString& answer) {
  bool ok = false;
  QString result = QInputDialog::getText(parent_, QStringLiteral("Quillmap"), text,
                                         QLineEdit::Normal, answer, &ok);
  if (!ok) return std::nullopt;
  return result;
}

QString QtDialogs::qtfilter(const QString& filter) {
  const QStringList parts = filter.split('|', Qt::SkipEmptyParts);
  QStringList out;
  // Descriptions stand at the even places; the description already names
  // its pattern.
  for (int i = 0; i < parts.size(); i += 2) out << parts[i];
  return out.join(";;");
}

std::optional<QString> QtDialogs::openfile(const QString& filter) {
  QString name = QFileDialog::getOpenFileName(parent_, QString(), folder_, qtfilter(filter));
  if (name.isEmpty()) return std::nullopt;
  folder_ = QFileInfo(name).absolutePath();
  return name;
}

std::optional<QString> QtDialogs::savefile(const QString& filter) {
  QString name = QFileDialog::getSaveFileName(parent_, QString(), folder_, qtfilter(filter));
  if (name.isEmpty()) return std::nullopt;
  folder_ = QFileInfo(name).absolutePath();
  return name;
}

}  // namespace quillmap
