#pragma once
// Ties a program's windows to its menu entry "io.github.vardelo.NAME": the
// desktop file name (what task bars and Wayland match the windows by) and
// the window icon, the installed icons' own pictures built into the program
// (the resource "menuentryicons" of its CMakeLists.txt).
#include <QGuiApplication>
#include <QIcon>

namespace vardelo {

inline void matchmenuentry(const QString& name) {
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.vardelo.") + name);
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/icons/%1-%2.png").arg(name).arg(size), QSize(size, size));
  QGuiApplication::setWindowIcon(icon);
}

}  // namespace vardelo
