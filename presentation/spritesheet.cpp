#include "presentation/spritesheet.h"

#include <QFile>
#include <QImageReader>
#include <mutex>

namespace vardelo {

namespace {
const QStringList kNumbered = {"wall", "door", "dooropen", "doorm", "exit", "boxplace",
                               "water", "teleport", "teleportm", "bige", "bigem"};
}

bool SpriteSheet::numbered(const QString& name) { return kNumbered.contains(name); }

QString SpriteSheet::key(const QString& name, int index) {
  if (numbered(name)) return name + QString::number(index);
  return index == 0 ? name : QString();
}

// The full-field pictures: the title's, and the screen door that dims the
// field and lies under the information page.
bool SpriteSheet::releasable(const QString& key) {
  return key == "start" || key == "logo" || key == "logom" || key == "noactive";
}

namespace {

// The panel's and the bar's backgrounds have few colours. Held in 8 bits
// they take a quarter of the memory, and a transfer from them looks up each
// pixel's colour on the way.
bool eightbit(const QString& key) { return key == "rightb" || key == "downb"; }

QImage decode(const QString& key) {
  // Read as PNG, without looking for the format by the contents: that would
  // load every image format plugin of the system.
  // A frame number without a picture is no picture, asked for without a
  // warning on the standard error.
  const QString path = ":/pictures/" + key + ".png";
  if (!QFile::exists(path)) return {};
  QImageReader reader(path, "png");
  reader.setAutoDetectImageFormat(false);
  QImage img = reader.read();
  if (img.isNull()) return img;
  img.convertTo(QImage::Format_RGB32);
  if (eightbit(key)) {
    // Only when every colour is kept exactly.
    const QImage few = img.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    if (few.convertToFormat(QImage::Format_RGB32) == img) return few;
  }
  return img;
}

// The small pictures are decoded once for the program: every sheet (the game
// window's, the chooser's, the hints') holds the same pixels, which stay
// until the program ends. A name without a picture is kept too, as a null
// image, so that asking again costs no second look. The map's entries never
// move, so the references handed out stay valid.
const QImage& shared(const QString& key) {
  static std::mutex guard;
  static std::map<QString, QImage> decoded;
  const std::lock_guard<std::mutex> lock(guard);
  auto it = decoded.find(key);
  if (it == decoded.end()) it = decoded.emplace(key, decode(key)).first;
  return it->second;
}

}  // namespace

SpriteSheet::SpriteSheet() : resources_(true) {}

const QImage& SpriteSheet::image(const QString& name, int index) const {
  static const QImage none;
  const QString k = key(name, index);
  auto it = images_.constFind(k);
  if (it != images_.constEnd()) return *it;
  if (!resources_ || k.isEmpty()) return none;
  if (!releasable(k)) return shared(k);
  auto found = large_.find(k);
  if (found == large_.end()) found = large_.emplace(k, decode(k)).first;
  return found->second;
}

bool SpriteSheet::holds(const QString& name, int index) const {
  const QString k = key(name, index);
  if (images_.contains(k)) return !images_.value(k).isNull();
  return resources_ && !k.isEmpty() && QFile::exists(":/pictures/" + k + ".png");
}

void SpriteSheet::release(const QString& name) { large_.erase(name); }

void SpriteSheet::set(const QString& name, int index, const QImage& image) {
  QString k = key(name, index);
  if (!k.isEmpty()) images_.insert(k, image.convertToFormat(QImage::Format_RGB32));
}

QStringList SpriteSheet::keys() {
  QStringList k = {"tausta20x20", "dbutton1", "dbutton1m", "dbutton1pressed", "wbutton1",
                   "wbutton1m", "wbutton1pressed", "hole1", "explosionmark", "boxplace1m",
                   "box1", "box1green", "box1blue", "playerup", "playerdown", "playerleft",
                   "playerright", "playerwater", "playermask", "start", "logo", "logom",
                   "noactive", "rightb", "downb", "button"};
  for (const char* n : {"wall", "door", "dooropen", "doorm", "exit"})
    for (int i = 1; i <= 2; ++i) k << QString(n) + QString::number(i);
  for (int i = 0; i <= 5; ++i) k << "boxplace" + QString::number(i);
  for (int i = 0; i <= 27; i += 3) k << "water" + QString::number(i);
  for (int i = 0; i <= 8; i += 2) k << "teleport" + QString::number(i) << "teleportm" + QString::number(i);
  for (int i = 0; i <= 10; ++i) k << "bige" + QString::number(i) << "bigem" + QString::number(i);
  return k;
}

}  // namespace vardelo
