#include "players/ownedwindow.h"

#include <QAbstractButton>
#include <QWindow>

#include "presentation/gamewindow.h"
#include "presentation/zoomwidget.h"

namespace vardelo {

void showover(QWidget& window, const GameWindow& over) {
  zoomwidget(window, over.zoom());
  // The game window is disabled while these windows are open: they take
  // every input of the program and stay on top of the window they belong
  // to, so that they are never buried behind it.
  if (!window.isVisible()) {
    // A dialog to the window manager, transient for the game window: it is
    // kept above it and minimised with it.
    if (window.windowType() != Qt::Dialog) window.setWindowFlags(window.windowFlags() | Qt::Dialog);
    window.setWindowModality(Qt::ApplicationModal);
  }
  window.winId();  // the native window, to be made transient before it shows
  if (QWindow* w = window.windowHandle()) w->setTransientParent(over.window()->windowHandle());
  window.move(over.geometry().center() - window.rect().center());
  window.show();
  window.raise();
  window.activateWindow();
}

bool pressfocused(QWidget& window) {
  auto* button = qobject_cast<QAbstractButton*>(window.focusWidget());
  if (!button || !button->isEnabled() || !button->isVisible()) return false;
  button->click();
  return true;
}

}  // namespace vardelo
