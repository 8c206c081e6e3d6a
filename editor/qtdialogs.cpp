#include "editor/qtdialogs.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

namespace quillmap {

void QtDialogs::message(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Quillmap"),
                  QString(text).replace("\r\n", "\n"), QMessageBox::Ok, parent_);
  box.exec();
}

Answer QtDialogs::savechanges(const QString& text) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Quillmap"), text,
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent_);
  box.setDefaultButton(QMessageBox::Save);
  box.button(QMessageBox::Save)->setText(QStringLiteral("&Save"));
  box.button(QMessageBox::Discard)->setText(QStringLiteral("&Discard"));
  box.button(QMessageBox::Cancel)->setText(QStringLiteral("&Cancel"));
  switch (box.exec()) {
    case QMessageBox::Save: return Answer::save;
    case QMessageBox::Discard: return Answer::discard;
    default: return Answer::cancel;
  }
}

bool QtDialogs::ask(const QString& text) {
  return QMessageBox::question(parent_, QStringLiteral("Quillmap"), text,
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

std::optional<bool> QtDialogs::askorcancel(const QString& text) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Quillmap"), text,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent_);
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::Cancel);
  box.button(QMessageBox::Yes)->setText(QStringLiteral("&Yes"));
  box.button(QMessageBox::No)->setText(QStringLiteral("&No"));
  box.button(QMessageBox::Cancel)->setText(QStringLiteral("&Cancel"));
  switch (box.exec()) {
    case QMessageBox::Yes: return true;
    case QMessageBox::No: return false;
    default: return std::nullopt;
  }
}

std::optional<QString> QtDialogs::prompt(const QString& text, const QString& answer) {
  bool ok = false;
  QString result = QInputDialog::getText(parent_, QStringLiteral("Quillmap"), text,
                                         QLineEdit::Normal, answer, &ok);
  if (!ok) return std::nullopt;
  return result;
}

std::optional<int> QtDialogs::choose(const QString& text, const QStringList& items) {
  bool ok = false;
  const QString picked =
      QInputDialog::getItem(parent_, QStringLiteral("Quillmap"), text, items, 0, false, &ok);
  if (!ok) return std::nullopt;
  const int index = static_cast<int>(items.indexOf(picked));
  if (index < 0) return std::nullopt;
  return index;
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

std::optional<QString> QtDialogs::savefile(const QString& filter, const QString& suggested) {
  // The caller's suggestion names the folder too (a level's own folder, or
  // the custom levels when its own cannot be written).
  QString start = suggested;
  if (start.isEmpty()) start = folder_;
  QString name = QFileDialog::getSaveFileName(parent_, QString(), start, qtfilter(filter));
  if (name.isEmpty()) return std::nullopt;
  folder_ = QFileInfo(name).absolutePath();
  return name;
}

}  // namespace quillmap
