// Draws every picture of the game as pixel art and writes them as PNG files:
//   gen-art OUTDIR            the pictures, one file per sprite
//   gen-art OUTDIR --sheet F  also a contact sheet of all of them, enlarged
//   gen-art --icons OUTDIR    the desktop icons of the game and the editor,
//                             PNG at 16 to 256 pixels and SVG
// Masks follow the sprite sheet's convention: black where the sprite is
// opaque, white where it is transparent; a masked sprite is white where it is
// transparent, so "mask OR-NOT, then sprite AND" shows it over any target.
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QFile>
#include <QPolygonF>
#include <QTextStream>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "levelfile/board.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
namespace board = levelfile::board;
constexpr int kCell = board::cellsize;  // the sprites of the pieces and tiles are one cell

// Deterministic noise so that every run draws the same pixels.
uint32_t hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}
double noise(int x, int y, int seed) { return (hash(x, y, seed) & 0xffff) / 65535.0; }

QColor shade(QColor c, double f) {
  auto ch = [f](int v) { return std::clamp(static_cast<int>(std::lround(v * f)), 0, 255); };
  return QColor(ch(c.red()), ch(c.green()), ch(c.blue()));
}
QColor mix(QColor a, QColor b, double t) {
  auto ch = [t](int x, int y) { return std::clamp(static_cast<int>(std::lround(x + (y - x) * t)), 0, 255); };
  return QColor(ch(a.red(), b.red()), ch(a.green(), b.green()), ch(a.blue(), b.blue()));
}

// Palette.
const QColor kFloor(122, 116, 104);
const QColor kBrick(150, 64, 44);
const QColor kMortar(86, 74, 66);
const QColor kStone(92, 104, 124);
const QColor kWood(160, 104, 52);
const QColor kSteel(120, 136, 150);
const QColor kGold(246, 196, 60);
const QColor kOutline(28, 24, 22);

struct Art {
  QString name;
  QImage image;
};
std::vector<Art> art;

QImage blank(int w, int h, QColor c = Qt::white) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(c);
  return img;
}
QImage transparent(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  return img;
}
void save(const QString& name, const QImage& img) { art.push_back({name, img.convertToFormat(QImage::Format_RGB32)}); }

// A drawn sprite with transparency becomes the sprite (white where
// transparent) and, when a mask name is given, its one-bit mask.
void savemasked(const QString& name, const QString& maskname, const QImage& argb) {
  QImage sprite = blank(argb.width(), argb.height());
  QImage mask = blank(argb.width(), argb.height());
  for (int y = 0; y < argb.height(); ++y)
    for (int x = 0; x < argb.width(); ++x) {
      QRgb p = argb.pixel(x, y);
      if (qAlpha(p) >= 128) {
        sprite.setPixel(x, y, qRgb(qRed(p), qGreen(p), qBlue(p)));
        mask.setPixel(x, y, qRgb(0, 0, 0));
      }
    }
  save(name, sprite);
  if (!maskname.isEmpty()) save(maskname, mask);
}

void put(QImage& img, int x, int y, QColor c) {
  if (x >= 0 && y >= 0 && x < img.width() && y < img.height()) img.setPixel(x, y, c.rgba());
}

// ---- Tiles -----------------------------------------------------------------

QImage floortile() {
  QImage img = blank(kCell, kCell);
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      double f = 0.94 + 0.1 * noise(x, y, 1);
      if (x == 0 || y == 0) f = 1.12;
      if (x == 19 || y == 19) f = 0.8;
      if ((x == 6 && y == 12) || (x == 13 && y == 5) || (x == 14 && y == 15)) f = 0.85;
      put(img, x, y, shade(kFloor, f));
    }
  return img;
}

QImage brickwall() {
  QImage img = blank(kCell, kCell);
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      int row = y / 5, ry = y % 5;
      int off = (row % 2) ? 5 : 0;
      int bx = (x + off) % 10;
      QColor c;
      if (ry == 4 || bx == 9) {
        c = shade(kMortar, 0.9 + 0.15 * noise(x, y, 2));
      } else {
        double f = 0.9 + 0.18 * noise(x, y, 3) + 0.06 * noise((x + off) / 10, row, 4);
        if (ry == 0) f += 0.2;
        if (bx == 0) f += 0.1;
        if (ry == 3) f -= 0.15;
        c = shade(kBrick, f);
      }
      put(img, x, y, c);
    }
  return img;
}

QImage stonewall() {
  QImage img = blank(kCell, kCell);
  // Two big blocks over a row of two offset blocks, bevelled.
  struct Block { int x0, y0, x1, y1; };
  const Block blocks[] = {{0, 0, 9, 9}, {10, 0, 19, 9}, {0, 10, 4, 19}, {5, 10, 14, 19}, {15, 10, 19, 19}};
  img.fill(shade(kStone, 0.45));
  int n = 0;
  for (const auto& b : blocks) {
    double tone = 0.92 + 0.16 * noise(n, 7, 5);
    ++n;
    for (int y = b.y0; y <= b.y1; ++y)
      for (int x = b.x0; x <= b.x1; ++x) {
        double f = tone + 0.08 * noise(x, y, 6);
        if (x == b.x1 || y == b.y1) { put(img, x, y, shade(kStone, 0.5)); continue; }
        if (y == b.y0 || x == b.x0) f += 0.3;
        else if (x == b.x1 - 1 || y == b.y1 - 1) f -= 0.18;
        put(img, x, y, shade(kStone, f));
      }
  }
  return img;
}

// Closed doors: an arched door leaf in its frame; corners above the arch are
// transparent so the floor shows there.
bool insidearch(int x, int y) {
  double cx = 9.5, cy = 8.0;
  if (y >= 8) return true;
  double dx = x - cx, dy = y - cy;
  return dx * dx + dy * dy <= 10.3 * 10.3;
}
QImage door(int style, bool open) {
  QImage img = transparent(kCell, kCell);
  QColor leaf = style == 1 ? kWood : kSteel;
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      if (!insidearch(x, y)) continue;
      bool frame = !insidearch(x - 2, y) || !insidearch(x + 2, y) || !insidearch(x, y - 2) || x < 2 || x > 17;
      QColor frameclr = style == 1 ? QColor(96, 84, 74) : QColor(70, 78, 92);
      if (frame) {
        double f = (x < 10 ? 1.15 : 0.85) + 0.08 * noise(x, y, 8);
        put(img, x, y, shade(frameclr, f));
        continue;
      }
      if (open) {
        // The opening: a dark passage, with the leaf folded against the left
        // jamb, seen edge-on.
        if (x <= 3) {
          put(img, x, y, shade(leaf, x == 2 ? 1.2 : 0.8));
        } else {
          double d = 0.25 + 0.05 * (y / double(kCell)) + 0.03 * noise(x, y, 9);
          put(img, x, y, shade(kFloor, d + 0.2 * (y > 16)));
        }
        continue;
      }
      double f = 0.92 + 0.12 * noise(x, y, 10);
      if (style == 1) {
        if (x == 6 || x == 10 || x == 14) f = 0.65;     // plank seams
        if (y == 6 || y == 15) { put(img, x, y, QColor(60, 60, 64)); continue; }  // iron bands
        if (x == 15 && (y == 10 || y == 11)) { put(img, x, y, kGold); continue; }  // handle
      } else {
        if ((y == 5 || y == 12) && (x == 4 || x == 15)) { put(img, x, y, QColor(210, 220, 230)); continue; }
        if (y == 9) f = 0.7;
        if (x == 3) f = 1.2;
        if (x == 15 && y >= 13 && y <= 15) { put(img, x, y, QColor(40, 40, 48)); continue; }
      }
      put(img, x, y, shade(leaf, f));
    }
  return img;
}

// Round floor buttons: door buttons blue, wall buttons red with a warning
// ring. Pressed ones sit lower and glow.
QImage floorbutton(QColor cap, bool warning, bool pressed) {
  QImage img = transparent(kCell, kCell);
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      double dx = x - 9.5, dy = y - 9.5, r = std::sqrt(dx * dx + dy * dy);
      if (r > 8.6) continue;
      QColor c;
      if (r > 7.4) {
        c = QColor(36, 34, 34);
      } else if (r > 5.2) {
        if (warning) {
          double a = std::atan2(dy, dx);
          bool stripe = static_cast<int>(std::floor((a + kPi) / (kPi / 4))) % 2 == 0;
          c = stripe ? QColor(240, 200, 40) : QColor(30, 30, 30);
        } else {
          c = shade(QColor(170, 170, 176), 1.1 - 0.25 * (dx + dy) / 10.0);
        }
      } else {
        double lx = dx + 1.6, ly = dy + 1.6;
        double light = 1.0 - 0.07 * std::sqrt(lx * lx + ly * ly);
        if (pressed) {
          c = shade(mix(cap, QColor(255, 255, 255), 0.25), 0.7 + 0.35 * light);
          if (r < 2.2) c = mix(c, QColor(255, 255, 220), 0.6);
        } else {
          c = shade(cap, 0.75 + 0.6 * light);
          if (r < 4.6 && dx + dy < -3.5) c = mix(c, Qt::white, 0.5);
          if (r > 4.4 && dx + dy > 3.0) c = shade(cap, 0.5);
        }
      }
      put(img, x, y, c);
    }
  return img;
}

QImage exittile(int style) {
  QImage img = floortile();
  if (style == 1) {
    // An open doorway with a green light and an arrow leading out.
    for (int y = 1; y < 19; ++y)
      for (int x = 3; x < 17; ++x) {
        bool edge = x == 3 || x == 16 || y == 1;
        QColor c = edge ? QColor(40, 60, 40) : mix(QColor(40, 160, 70), QColor(170, 255, 160), (18 - y) / 22.0);
        put(img, x, y, c);
      }
    const char* arrow[] = {"....#....", "...###...", "..#####..", ".#######.", "...###...",
                           "...###...", "...###..."};
    for (int r = 0; r < 7; ++r)
      for (int c = 0; c < 9; ++c)
        if (arrow[r][c] == '#') put(img, 5 + c, 5 + r, QColor(250, 250, 240));
    for (int x = 3; x < 17; ++x) put(img, x, 18, QColor(30, 40, 30));
  } else {
    // Stairs going down into the dark.
    for (int y = 1; y < 19; ++y)
      for (int x = 1; x < 19; ++x) {
        int step = (y - 1) / 3;
        double f = 1.0 - step * 0.15;
        bool nose = (y - 1) % 3 == 0;
        QColor c = shade(QColor(200, 180, 130), nose ? f + 0.15 : f * 0.85);
        if (x == 1 || x == 18) c = QColor(50, 44, 38);
        put(img, x, y, c);
      }
    for (int x = 0; x < kCell; ++x) {
      put(img, x, 0, QColor(50, 44, 38));
      put(img, x, kCell - 1, QColor(20, 18, 16));
    }
  }
  return img;
}

QImage holetile() {
  QImage img = floortile();
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      double dx = (x - 9.5) / 8.0, dy = (y - 9.5) / 7.6, r = std::sqrt(dx * dx + dy * dy);
      if (r > 1.0) continue;
      QColor c;
      if (r > 0.86) c = (dy < 0) ? shade(kFloor, 0.45) : shade(kFloor, 1.25);  // rim
      else c = shade(QColor(40, 30, 24), 0.2 + 0.8 * std::max(0.0, (r - 0.2) + dy * 0.3));
      put(img, x, y, c);
    }
  return img;
}

QImage explosionmark() {
  QImage img = floortile();
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      double dx = x - 9.5, dy = y - 9.5, r = std::sqrt(dx * dx + dy * dy);
      double a = std::atan2(dy, dx);
      double reach = 7.5 + 2.2 * std::sin(a * 5 + 1) + 1.5 * noise(static_cast<int>(a * 6 + 10), 0, 11);
      if (r > reach) continue;
      double t = r / reach;
      QColor c = mix(QColor(18, 14, 12), shade(kFloor, 0.6), t * t);
      if (noise(x, y, 12) > 0.86) c = QColor(70, 40, 20);
      put(img, x, y, c);
    }
  return img;
}

// The box place: a gold ring with corner ticks, pulsing over six frames.
QImage boxplace(int frame) {
  QImage img = transparent(kCell, kCell);
  double glow = frame / 5.0;
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      double dx = x - 9.5, dy = y - 9.5, r = std::sqrt(dx * dx + dy * dy);
      bool ring = r >= 5.0 && r <= 7.2;
      bool dot = r <= 1.6;
      bool tick = (std::abs(dx) >= 7.5 && std::abs(dy) >= 7.5 && (std::abs(dx) <= 9.5 || std::abs(dy) <= 9.5) &&
                   (std::abs(dx) + std::abs(dy) <= 17.5));
      if (!ring && !dot && !tick) continue;
      QColor base = mix(QColor(170, 120, 20), QColor(255, 236, 130), glow);
      double f = 1.0 - 0.04 * (dx + dy);
      if (tick) base = mix(QColor(140, 100, 30), kGold, glow);
      put(img, x, y, shade(base, f));
    }
  return img;
}

// Water in ten frames: two layers of ripples drifting at different speeds,
// seamless from one cell to the next.
QImage water(int frame) {
  QImage img = blank(kCell, kCell);
  double t = frame / 10.0 * 2 * kPi;
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      double u = x / double(kCell) * 2 * kPi, v = y / double(kCell) * 2 * kPi;
      double w = std::sin(u + 2 * v + t) + 0.6 * std::sin(2 * u - v - 2 * t) + 0.4 * std::sin(3 * v + t);
      QColor c = mix(QColor(24, 70, 150), QColor(56, 128, 210), (w + 2.0) / 4.0);
      if (w > 1.45) c = QColor(170, 215, 250);
      put(img, x, y, c);
    }
  return img;
}

// The teleport: a violet vortex of three arms turning over five frames. The
// arms' tips change the outline, so every frame has a mask of its own.
QImage teleport(int frame) {
  QImage img = transparent(kCell, kCell);
  double turn = frame / 5.0 * 2 * kPi / 3.0;
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      double dx = x - 9.5, dy = y - 9.5, r = std::sqrt(dx * dx + dy * dy);
      if (r > 9.4) continue;
      double a = std::atan2(dy, dx);
      double arm = std::cos(3 * (a - turn) + r * 0.55);
      QColor c;
      if (r > 8.0) {
        if (arm < 0.2) continue;
        c = QColor(120, 60, 200);
      } else if (r < 2.2) {
        c = QColor(255, 240, 255);
      } else {
        double b = (arm + 1) / 2;
        c = mix(QColor(50, 10, 90), QColor(210, 130, 255), b * (1.1 - r / 10.0));
        if (arm > 0.85 && r < 6.5) c = mix(c, Qt::white, 0.45);
      }
      put(img, x, y, c);
    }
  return img;
}

// Crates: a planked frame with a diagonal brace. Boxes are copied whole, so
// they fill the cell.
QImage crate(QColor wood, QColor edge) {
  QImage img = blank(kCell, kCell);
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      QColor c;
      bool border = x == 0 || y == 0 || x == 19 || y == 19;
      bool frame = x <= 3 || y <= 3 || x >= 16 || y >= 16;
      int d = x - y;
      bool brace = std::abs(d) <= 1;
      if (border) c = edge;
      else if (frame) {
        double f = 1.0 + 0.08 * noise(x, y, 13);
        if (x == 1 || y == 1) f += 0.22;
        if (x == 18 || y == 18) f -= 0.25;
        if ((x == 3 || x == 16) && y > 3 && y < 16) f -= 0.2;
        if ((y == 3 || y == 16) && x > 3 && x < 16) f -= 0.2;
        c = shade(wood, f);
        if ((x == 2 || x == 17) && (y == 2 || y == 17)) c = QColor(60, 50, 46);  // nails
      } else if (brace) {
        c = shade(wood, d == -1 ? 1.2 : d == 1 ? 0.75 : 1.05);
      } else {
        double f = 0.78 + 0.08 * noise(x, y / 3, 14);
        if ((x + y) % 5 == 0) f -= 0.06;
        c = shade(wood, f);
      }
      put(img, x, y, c);
    }
  return img;
}

QImage sunkbox() {
  QImage img = water(0);
  QImage box = crate(kWood, kOutline);
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      QColor w = img.pixelColor(x, y);
      QColor b = box.pixelColor(x, y);
      QColor c = mix(b, QColor(30, 80, 150), 0.62);
      if (x == 0 || y == 0 || x == kCell - 1 || y == kCell - 1) c = mix(w, QColor(20, 40, 80), 0.5);
      put(img, x, y, c);
    }
  return img;
}

// The player: a round, friendly creature; its eyes look the way it faces.
// One outline for every facing, so one mask serves them all.
bool playerbody(int x, int y) {
  double dx = x - 9.5, dy = y - 10.0;
  return dx * dx + dy * dy <= 8.9 * 8.9;
}
QImage player(int facex, int facey, bool atwater) {
  QImage img = transparent(kCell, kCell);
  QColor body = atwater ? QColor(120, 200, 230) : QColor(255, 160, 40);
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      if (!playerbody(x, y)) continue;
      bool edge = !playerbody(x - 1, y) || !playerbody(x + 1, y) || !playerbody(x, y - 1) || !playerbody(x, y + 1);
      double dx = x - 6.5, dy = y - 6.5;
      double light = 1.25 - 0.045 * std::sqrt(dx * dx + dy * dy);
      put(img, x, y, edge ? kOutline : shade(body, light));
    }
  auto eye = [&](int cx, int cy) {
    for (int y = -2; y <= 2; ++y)
      for (int x = -2; x <= 1; ++x) {
        if ((std::abs(y) == 2 && (x == -2 || x == 1))) continue;
        put(img, cx + x, cy + y, QColor(255, 255, 255));
      }
    int px = cx + (facex > 0 ? 0 : facex < 0 ? -2 : -1);
    int py = cy + (facey > 0 ? 1 : facey < 0 ? -2 : -1);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x) put(img, px + x, py + y, kOutline);
  };
  int ex = 2 * facex, ey = 2 * facey;
  if (facey < 0) {
    // Seen from behind: no face, a tuft and two small ears.
    put(img, 9, 4, kOutline); put(img, 10, 3, kOutline); put(img, 10, 4, shade(body, 1.3));
    for (int x = 5; x <= 14; ++x) put(img, x, 15, shade(body, 0.75));
  } else {
    eye(7 + ex, 9 + ey);
    eye(13 + ex, 9 + ey);
    if (atwater) {
      for (int x = 8; x <= 11; ++x) put(img, x + ex, 15, kOutline);  // a worried mouth
      put(img, 7 + ex, 16, kOutline); put(img, 12 + ex, 16, kOutline);
    } else if (facex == 0) {
      put(img, 8, 14, kOutline); put(img, 11, 14, kOutline);
      for (int x = 9; x <= 10; ++x) put(img, x, 15, kOutline);
    } else {
      int mx = facex > 0 ? 13 : 6;
      put(img, mx, 14, kOutline); put(img, mx + 1, 14, kOutline);
    }
    // Cheeks.
    put(img, 4 + ex, 12, shade(QColor(255, 110, 90), 1.0));
    put(img, 15 + ex, 12, shade(QColor(255, 110, 90), 1.0));
  }
  if (atwater) {
    // Water splashing up to its knees; the outline stays the shared one.
    for (int y = 16; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x)
        if (playerbody(x, y) && (y > 16 || (x + 1) % 4 < 2)) put(img, x, y, (x + y) % 3 ? QColor(40, 110, 200) : QColor(200, 235, 255));
  }
  return img;
}

// Eleven frames of a wall exploding: a flash, a growing fireball, smoke.
QImage explosion(int frame) {
  QImage img = transparent(27, 27);
  double t = frame / 10.0;
  double radius = 4 + 9.5 * std::sqrt(t);
  for (int y = 0; y < 27; ++y)
    for (int x = 0; x < 27; ++x) {
      double dx = x - 13, dy = y - 13, r = std::sqrt(dx * dx + dy * dy);
      double a = std::atan2(dy, dx);
      double rough = 1.0 + 0.22 * std::sin(a * 7 + frame) + 0.2 * (noise(x, y, 20 + frame) - 0.5);
      double edge = radius * rough;
      if (r > edge) continue;
      double inner = r / edge;
      QColor c;
      if (t < 0.55) {
        QColor core = mix(QColor(255, 255, 220), QColor(255, 230, 80), t * 1.5);
        c = mix(core, QColor(230, 70, 10), inner * inner);
      } else {
        double smoke = (t - 0.55) / 0.45;
        QColor fire = mix(QColor(255, 190, 60), QColor(200, 50, 10), inner);
        c = mix(fire, QColor(70, 66, 64), std::min(1.0, smoke * 1.3 + inner * 0.3));
        // Smoke thins out into holes.
        if (noise(x / 3, y / 3, 40 + frame) * 0.7 + noise(x, y, 60 + frame) * 0.3 < smoke * 0.8 * inner + smoke * 0.2) continue;
      }
      put(img, x, y, c);
    }
  return img;
}

// ---- Window pictures --------------------------------------------------------

QFont titlefont(int px, bool bold = true) {
  QFont f("Comic Neue");
  f.setPixelSize(px);
  f.setBold(bold);
  return f;
}

// The field backdrop of the title: a tiled floor under a dusky light, with a
// few of the game's pieces standing on it.
QImage titlepicture(const QImage& floor, const QImage& wall, const QImage& boxtile, const QImage& place,
                    const QImage& watertile) {
  QImage img = blank(board::width, board::height, Qt::black);
  for (int cy = 0; cy < board::rows; ++cy)
    for (int cx = 0; cx < board::columns; ++cx) {
      const QImage* tile = &floor;
      bool border = cx == 0 || cy == 0 || cx == board::columns - 1 || cy == board::rows - 1;
      if (border) tile = &wall;
      else if ((cx == 4 && cy == 20) || (cx == 25 && cy == 4) || (cx == 22 && cy == 21)) tile = &boxtile;
      else if (cy == 22 && cx >= 8 && cx <= 12) tile = &watertile;
      for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) img.setPixel(cx * kCell + x, cy * kCell + y, tile->pixel(x, y));
    }
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      QRgb p = place.pixel(x, y);
      if (p != qRgb(255, 255, 255)) img.setPixel(5 * kCell + x, 3 * kCell + y, p);
    }
  // Vignette: darker towards the edges so the logo stands out.
  for (int y = 0; y < board::height; ++y)
    for (int x = 0; x < board::width; ++x) {
      double dx = (x - 300) / 330.0, dy = (y - 250) / 290.0;
      double f = std::clamp(1.05 - 0.6 * (dx * dx + dy * dy), 0.35, 1.0);
      QColor c = QColor::fromRgb(img.pixel(x, y));
      img.setPixel(x, y, shade(mix(c, QColor(40, 50, 100), 0.2), f).rgb());
    }
  return img;
}

QImage logo() {
  QImage img = transparent(540, 339);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  // A banner plate.
  QPainterPath plate;
  plate.addRoundedRect(QRectF(20, 60, 500, 200), 36, 36);
  p.fillPath(plate, QColor(20, 24, 44));
  p.setPen(QPen(QColor(246, 196, 60), 6));
  p.drawPath(plate);
  // The name, outlined.
  QFont f = titlefont(118);
  QPainterPath word;
  word.addText(0, 0, f, "Vardelo");
  QRectF b = word.boundingRect();
  word.translate(270 - b.center().x(), 160 - b.center().y());
  p.setPen(QPen(QColor(40, 16, 4), 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(word);
  QLinearGradient g(0, 100, 0, 220);
  g.setColorAt(0, QColor(255, 236, 140));
  g.setColorAt(0.55, QColor(255, 170, 40));
  g.setColorAt(1, QColor(220, 90, 20));
  p.fillPath(word, g);
  // Subtitle.
  QFont s = titlefont(26);
  p.setFont(s);
  p.setPen(QColor(170, 220, 255));
  p.drawText(QRectF(20, 215, 500, 40), Qt::AlignCenter, "push - sink - explode - escape");
  // Three crates stacked on the banner's lower edge, and the hero.
  QImage box = crate(kWood, kOutline).scaled(60, 60);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.drawImage(40, 272, box);
  p.drawImage(102, 272, box);
  QImage hero = player(-1, 0, false).scaled(64, 64);
  p.drawImage(440, 270, hero);
  p.end();
  // Hard edges: the mask is one bit per pixel.
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      QRgb c = img.pixel(x, y);
      if (qAlpha(c) >= 128 && qAlpha(c) < 255) {
        double a = qAlpha(c) / 255.0;
        img.setPixel(x, y, qRgba(std::min(255, int(qRed(c) / a)), std::min(255, int(qGreen(c) / a)),
                                 std::min(255, int(qBlue(c) / a)), 255));
      }
    }
  return img;
}

// Combined with AND, the dimming keeps every other pixel and blackens the
// rest, the old screen-door shadow.
QImage noactive() {
  QImage img = blank(board::width, board::height);
  for (int y = 0; y < board::height; ++y)
    for (int x = 0; x < board::width; ++x)
      if ((x + y) % 2) img.setPixel(x, y, qRgb(0, 0, 0));
  return img;
}

QImage panel(int w, int h, bool vertical) {
  QImage img = blank(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double t = vertical ? y / double(h) : x / double(w);
      QColor c = mix(QColor(40, 48, 78), QColor(22, 26, 46), t);
      double n = 0.96 + 0.06 * noise(x / 2, y / 2, 30);
      c = shade(c, n);
      if (x < 2 || y < 2) c = QColor(96, 110, 160);
      if (x >= w - 2 || y >= h - 2) c = QColor(10, 12, 24);
      img.setPixel(x, y, c.rgb());
    }
  return img;
}

QImage rightpanel() {
  QImage img = panel(128, 500, true);
  QPainter p(&img);
  // Grooves between the groups of buttons and a plate under the check boxes.
  auto groove = [&](int y) {
    p.setPen(QColor(12, 14, 28)); p.drawLine(10, y, 117, y);
    p.setPen(QColor(80, 92, 140)); p.drawLine(10, y + 1, 117, y + 1);
  };
  groove(146); groove(296); groove(418);
  p.fillRect(6, 424, 116, 68, QColor(18, 20, 38));
  p.setPen(QColor(80, 92, 140));
  p.drawRect(6, 424, 115, 67);
  // Rivets.
  for (int y : {8, 488})
    for (int x : {6, 119}) {
      p.fillRect(x, y, 3, 3, QColor(140, 150, 180));
      p.fillRect(x + 1, y + 1, 2, 2, QColor(20, 22, 36));
    }
  p.end();
  return img;
}

QImage bottombar() {
  QImage img = panel(728, 59, false);
  QPainter p(&img);
  p.setPen(QColor(12, 14, 28)); p.drawLine(6, 28, 721, 28);
  p.setPen(QColor(70, 82, 126)); p.drawLine(6, 29, 721, 29);
  p.end();
  return img;
}

QImage buttonface() {
  QImage img = blank(105, 41);
  for (int y = 0; y < 41; ++y)
    for (int x = 0; x < 105; ++x) {
      double t = y / 40.0;
      QColor c = mix(QColor(70, 90, 150), QColor(34, 44, 86), t);
      if (y < 20) c = mix(c, QColor(120, 140, 200), 0.18 * (1 - y / 20.0));
      if (x == 0 || y == 0) c = QColor(150, 170, 230);
      else if (x == 1 || y == 1) c = QColor(110, 128, 190);
      if (x == 104 || y == 40) c = QColor(8, 10, 22);
      else if (x == 103 || y == 39) c = QColor(20, 26, 52);
      img.setPixel(x, y, c.rgb());
    }
  return img;
}

void drawall() {
  QImage floor = floortile();
  save("tausta20x20", floor);
  QImage w1 = brickwall(), w2 = stonewall();
  save("wall1", w1);
  save("wall2", w2);
  for (int s = 1; s <= 2; ++s) {
    savemasked(QString("door%1").arg(s), QString("doorm%1").arg(s), door(s, false));
    savemasked(QString("dooropen%1").arg(s), "", door(s, true));
  }
  savemasked("dbutton1", "dbutton1m", floorbutton(QColor(60, 130, 230), false, false));
  savemasked("dbutton1pressed", "", floorbutton(QColor(60, 130, 230), false, true));
  savemasked("wbutton1", "wbutton1m", floorbutton(QColor(220, 40, 30), true, false));
  savemasked("wbutton1pressed", "", floorbutton(QColor(220, 40, 30), true, true));
  save("exit1", exittile(1));
  save("exit2", exittile(2));
  save("hole1", holetile());
  save("explosionmark", explosionmark());
  for (int f = 0; f <= 5; ++f) savemasked(QString("boxplace%1").arg(f), f == 0 ? "boxplace1m" : "", boxplace(f));
  for (int f = 0; f < 10; ++f) save(QString("water%1").arg(f * 3), water(f));
  for (int f = 0; f < 5; ++f)
    savemasked(QString("teleport%1").arg(f * 2), QString("teleportm%1").arg(f * 2), teleport(f));
  QImage box = crate(kWood, kOutline);
  save("box1", box);
  save("box1green", crate(QColor(96, 170, 70), QColor(20, 50, 16)));
  save("box1blue", sunkbox());
  savemasked("playerup", "playermask", player(0, -1, false));
  savemasked("playerdown", "", player(0, 1, false));
  savemasked("playerleft", "", player(-1, 0, false));
  savemasked("playerright", "", player(1, 0, false));
  savemasked("playerwater", "", player(0, 1, true));
  for (int f = 0; f <= 10; ++f) savemasked(QString("bige%1").arg(f), QString("bigem%1").arg(f), explosion(f));
  QImage place = blank(kCell, kCell);
  for (const auto& a : art)
    if (a.name == "boxplace5") place = a.image;
  save("start", titlepicture(floor, w2, box, place, water(2)));
  savemasked("logo", "logom", logo());
  save("noactive", noactive());
  save("rightb", rightpanel());
  save("downb", bottombar());
  save("button", buttonface());
}

// All pictures side by side, small ones enlarged three times, on grey.
QImage contactsheet() {
  const int scale = 3, width = 1500;
  int x = 10, y = 10, rowh = 0;
  struct Placed { int x, y; QImage img; };
  std::vector<Placed> placed;
  for (const auto& a : art) {
    QImage img = a.image;
    if (img.width() <= 27) img = img.scaled(img.width() * scale, img.height() * scale);
    if (x + img.width() > width) { x = 10; y += rowh + 24; rowh = 0; }
    placed.push_back({x, y, img});
    x += img.width() + 12;
    rowh = std::max(rowh, img.height());
  }
  QImage sheet = blank(width, y + rowh + 30, QColor(150, 150, 150));
  QPainter p(&sheet);
  p.setFont(titlefont(11, false));
  for (size_t i = 0; i < placed.size(); ++i) {
    p.drawImage(placed[i].x, placed[i].y, placed[i].img);
    p.drawText(placed[i].x, placed[i].y + placed[i].img.height() + 12, art[i].name);
  }
  return sheet;
}


// ---- Desktop icons ----------------------------------------------------------
// An icon is a list of shapes on a 256 x 256 canvas; the same list is painted
// into the PNG files and written out as SVG, so every size shows one design.

struct Shape {
  enum Kind { rect, circle, polygon } kind;
  std::vector<QPointF> points;  // rect: top-left, bottom-right; circle: centre, (radius, 0)
  double corner = 0;            // rect corner radius
  QColor fill;                  // invalid: not filled
  QColor stroke;                // invalid: no outline
  double width = 0;             // outline width
};
using Icon = std::vector<Shape>;

Shape box(double x0, double y0, double x1, double y1, QColor fill, QColor stroke = {}, double w = 0,
          double corner = 0) {
  return {Shape::rect, {{x0, y0}, {x1, y1}}, corner, fill, stroke, w};
}
Shape ring(double cx, double cy, double r, QColor fill, QColor stroke, double w) {
  return {Shape::circle, {{cx, cy}, {r, 0}}, 0, fill, stroke, w};
}
Shape poly(std::vector<QPointF> pts, QColor fill, QColor stroke = {}, double w = 0) {
  return {Shape::polygon, std::move(pts), 0, fill, stroke, w};
}

// The crate of the game on its glowing box place, in the square [x, x+s].
void addcrate(Icon& icon, double x, double y, double s) {
  auto at = [&](double u, double v) { return QPointF(x + u * s, y + v * s); };
  const QColor wood = kWood, dark = shade(kWood, 0.62), light = shade(kWood, 1.25);
  icon.push_back(box(x, y, x + s, y + s, dark, kOutline, s * 0.05, s * 0.06));
  icon.push_back(box(x + s * 0.14, y + s * 0.14, x + s * 0.86, y + s * 0.86, wood));
  // The diagonal brace and the light upper edge of the frame.
  icon.push_back(poly({at(0.14, 0.74), at(0.74, 0.14), at(0.86, 0.14), at(0.86, 0.26), at(0.26, 0.86),
                       at(0.14, 0.86)},
                      light, dark, s * 0.025));
  icon.push_back(box(x + s * 0.06, y + s * 0.06, x + s * 0.94, y + s * 0.12, light));
}

Icon gameicon() {
  Icon icon;
  icon.push_back(box(8, 8, 248, 248, shade(kStone, 0.55), kOutline, 8, 44));
  icon.push_back(box(24, 24, 232, 232, shade(kStone, 0.75), {}, 0, 32));
  icon.push_back(ring(128, 136, 92, {}, kGold, 14));
  addcrate(icon, 70, 74, 116);
  return icon;
}

Icon editoricon() {
  Icon icon;
  icon.push_back(box(8, 8, 248, 248, QColor(54, 70, 104), kOutline, 8, 44));
  icon.push_back(box(24, 24, 232, 232, QColor(232, 226, 206), {}, 0, 32));
  // A grid of cells, as on the editor's canvas.
  for (int i = 1; i < 4; ++i) {
    const double v = 24 + i * 52;
    icon.push_back(box(v - 2, 30, v + 2, 226, QColor(190, 182, 160)));
    icon.push_back(box(30, v - 2, 226, v + 2, QColor(190, 182, 160)));
  }
  addcrate(icon, 40, 120, 96);
  // The quill, from the nib at the lower left to the feather at the upper right.
  icon.push_back(poly({{118, 182}, {138, 178}, {226, 44}, {206, 34}}, QColor(250, 248, 240), kOutline, 6));
  icon.push_back(poly({{130, 170}, {214, 42}}, {}, QColor(150, 140, 120), 4));
  icon.push_back(poly({{104, 206}, {118, 182}, {138, 178}}, QColor(40, 40, 56), kOutline, 4));
  return icon;
}

QImage painticon(const Icon& icon, int size) {
  QImage img(size, size, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 256.0, size / 256.0);
  for (const Shape& s : icon) {
    p.setPen(s.stroke.isValid() ? QPen(s.stroke, s.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                                : QPen(Qt::NoPen));
    p.setBrush(s.fill.isValid() ? QBrush(s.fill) : QBrush(Qt::NoBrush));
    switch (s.kind) {
      case Shape::rect:
        p.drawRoundedRect(QRectF(s.points[0], s.points[1]), s.corner, s.corner);
        break;
      case Shape::circle:
        p.drawEllipse(s.points[0], s.points[1].x(), s.points[1].x());
        break;
      case Shape::polygon:
        if (s.points.size() == 2) p.drawLine(s.points[0], s.points[1]);
        else p.drawPolygon(QPolygonF(QList<QPointF>(s.points.begin(), s.points.end())));
        break;
    }
  }
  return img;
}

QString svgof(const Icon& icon) {
  QString out;
  QTextStream t(&out);
  auto paint = [](const Shape& s) {
    QString a = QString(" fill=\"%1\"").arg(s.fill.isValid() ? s.fill.name() : "none");
    if (s.stroke.isValid())
      a += QString(" stroke=\"%1\" stroke-width=\"%2\" stroke-linejoin=\"round\" stroke-linecap=\"round\"")
               .arg(s.stroke.name())
               .arg(s.width);
    return a;
  };
  t << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n";
  for (const Shape& s : icon) {
    switch (s.kind) {
      case Shape::rect:
        t << QString("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\"")
                 .arg(s.points[0].x()).arg(s.points[0].y())
                 .arg(s.points[1].x() - s.points[0].x()).arg(s.points[1].y() - s.points[0].y())
                 .arg(s.corner)
          << paint(s) << "/>\n";
        break;
      case Shape::circle:
        t << QString("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\"").arg(s.points[0].x()).arg(s.points[0].y()).arg(s.points[1].x())
          << paint(s) << "/>\n";
        break;
      case Shape::polygon: {
        QStringList pts;
        for (const auto& q : s.points) pts << QString("%1,%2").arg(q.x()).arg(q.y());
        t << QString("  <%1 points=\"%2\"").arg(s.points.size() == 2 ? "polyline" : "polygon", pts.join(' '))
          << paint(s) << "/>\n";
        break;
      }
    }
  }
  t << "</svg>\n";
  return out;
}

int writeicons(const QString& out) {
  QDir().mkpath(out);
  const std::pair<const char*, Icon> icons[] = {{"vardelo", gameicon()}, {"quillmap", editoricon()}};
  for (const auto& [name, icon] : icons) {
    for (int size : {16, 32, 48, 64, 128, 256})
      if (!painticon(icon, size).save(QString("%1/%2-%3.png").arg(out, name).arg(size))) {
        std::fprintf(stderr, "cannot write the %dpx icon of %s\n", size, name);
        return 1;
      }
    QFile svg(QString("%1/%2.svg").arg(out, name));
    if (!svg.open(QIODevice::WriteOnly) || svg.write(svgof(icon).toUtf8()) < 0 || !svg.flush()) {
      std::fprintf(stderr, "cannot write the SVG icon of %s\n", name);
      return 1;
    }
  }
  std::printf("icons written to %s\n", qPrintable(out));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc == 3 && QString(argv[1]) == "--icons") return writeicons(QString::fromLocal8Bit(argv[2]));
  if (argc < 2) {
    std::fprintf(stderr, "usage: gen-art OUTDIR [--sheet FILE] | gen-art --icons OUTDIR\n");
    return 2;
  }
  QString out = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(out);
  drawall();
  for (const auto& a : art)
    if (!a.image.save(out + "/" + a.name + ".png")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(a.name));
      return 1;
    }
  if (argc >= 4 && QString(argv[2]) == "--sheet") contactsheet().save(QString::fromLocal8Bit(argv[3]));
  std::printf("%zu pictures written to %s\n", art.size(), qPrintable(out));
  return 0;
}
