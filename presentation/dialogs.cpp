#include "presentation/dialogs.h"

#include <QMessageBox>

namespace vardelo {

void MessageBoxDialogs::message(const QString& text) {
  QMessageBox::information(parent_, "Vardelo", text, QMessageBox::Ok);
}

}  // namespace vardelo
