#include "presentation/textcache.h"

#include <QFontMetrics>
#include <QPainter>

namespace vardelo {

const QImage& TextCache::rendered(const QString& text, const QFont& font, QColor colour) {
  const QString key = font.key() + QChar(1) + QString::number(colour.rgba(), 16) + QChar(1) + text;
  auto it = images_.constFind(key);
  if (it != images_.constEnd()) return *it;
  if (images_.size() >= kLimit) images_.clear();
  const QFontMetrics metrics(font);
  const QRect box = metrics.boundingRect(QRect(0, 0, 4000, 400), Qt::AlignLeft | Qt::AlignTop, text);
  QImage img(std::max(1, box.right() + 2), std::max(1, box.bottom() + 2), QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setFont(font);
  p.setPen(colour);
  p.drawText(QRect(0, 0, img.width(), img.height()), Qt::AlignLeft | Qt::AlignTop, text);
  p.end();
  return *images_.insert(key, img);
}

void TextCache::draw(QImage& target, int x, int y, const QString& text, const QFont& font, QColor colour) {
  if (text.isEmpty() || target.isNull()) return;
  const QImage& img = rendered(text, font, colour);
  QPainter p(&target);
  p.drawImage(x, y, img);
}

}  // namespace vardelo
