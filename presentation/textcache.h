#pragma once
// Texts rendered once and kept: the status bar and the button panel are
// repainted after every step, and shaping and rasterising their texts anew
// each time would cost more than composing the whole field.
#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QString>

namespace vardelo {

class TextCache {
 public:
  // The text on a transparent background, its top-left corner at (0, 0).
  const QImage& rendered(const QString& text, const QFont& font, QColor colour);
  // Draws the text with its top-left corner at (x, y) of `target`.
  void draw(QImage& target, int x, int y, const QString& text, const QFont& font, QColor colour);

 private:
  static constexpr int kLimit = 512;  // enough for a level's texts; then start afresh
  QHash<QString, QImage> images_;
};

}  // namespace vardelo
