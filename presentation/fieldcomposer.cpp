#include "presentation/fieldcomposer.h"

#include <charconv>

#include "core/game.h"
#include "presentation/gamefont.h"
#include "presentation/texts.h"

namespace vardelo {

namespace {
bool onfield(int x, int y) { return x >= 0 && y >= 0 && x < 600 && y < 500; }
// The cell of a piece's pixel position, or -1 off the board.
int cellof(int x, int y) { return onfield(x, y) ? cellindex(x, y) : -1; }
}  // namespace

const char* playerspritename(PlayerSprite s) {
  switch (s) {
    case PlayerSprite::down: return "playerdown";
    case PlayerSprite::left: return "playerleft";
    case PlayerSprite::right: return "playerright";
    case PlayerSprite::up: return "playerup";
    case PlayerSprite::water: return "playerwater";
  }
  return "playerdown";
}

QColor levelcolour(const std::string& value) {
  long long v = 0;
  std::from_chars(value.data(), value.data() + value.size(), v);
  const auto bgr = static_cast<uint32_t>(v);
  return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff);
}

FieldComposer::FieldComposer(const SpriteSheet& sheet) : sheet_(sheet) { setframes(0, 0, 0); }

void FieldComposer::setframes(uint8_t water, uint8_t teleport, uint8_t boxplace) {
  if (const QImage& w = sprite("water", water); !w.isNull()) water0_ = w;
  const QImage& t = sprite("teleport", teleport);
  const QImage& tm = sprite("teleportm", teleport);
  if (!t.isNull() && !tm.isNull()) teleport0_ = t, teleport0m_ = tm;
  if (const QImage& b = sprite("boxplace", boxplace); !b.isNull()) boxplace0_ = b;
}

void FieldComposer::drawtile(int column, int row, uint8_t code) {
  const int x = 20 * column, y = 20 * row;
  auto floor = [&] { tausta_.blit(x, y, sprite("tausta20x20"), RasterOp::srccopy); };
  switch (code) {
    case 0: floor(); break;
    case 10: case 11: tausta_.blit(x, y, sprite("wall", code - 9), RasterOp::srccopy); break;
    case 19: tausta_.blit(x, y, sprite("explosionmark"), RasterOp::srccopy); break;
    case 20: case 21: case 22: case 23: {
      const int style = code < 22 ? 1 : 2;
      floor();
      tausta_.drawmasked(x, y, sprite("doorm", style), sprite(code % 2 ? "dooropen" : "door", style));
      break;
    }
    case 30: floor(); tausta_.drawmasked(x, y, sprite("dbutton1m"), sprite("dbutton1")); break;
    case 40: floor(); tausta_.drawmasked(x, y, sprite("wbutton1m"), sprite("wbutton1")); break;
    case 50: case 51: tausta_.blit(x, y, sprite("exit", code - 49), RasterOp::srccopy); break;
    case 60: tausta_.blit(x, y, sprite("hole1"), RasterOp::srccopy); break;
    default: break;
  }
}

void FieldComposer::screen(uint8_t mode, const Level& l, GameState& s, const FieldOptions& o) {
  if (!s.fieldshown) return;
  if (mode == 0) revealcells(s, [this](int c, int r, uint8_t code) { drawtile(c, r, code); });
  auto seen = [&s](int x, int y) {
    const int cell = cellof(x, y);
    return cell >= 0 && s.cellstate[cell] == 0;
  };
  const QImage& placemask = sprite("boxplace1m");
  for (int i = 1; i <= l.boxplacecount && i <= Level::maxboxplaces; ++i)
    if (seen(l.boxplacex[i], l.boxplacey[i])) tausta_.drawmasked(l.boxplacex[i], l.boxplacey[i], placemask, boxplace0_);
  for (int i = 1; i <= l.watercount && i <= Level::maxwater; ++i)
    if (l.wateropen[i] && seen(l.waterx[i], l.watery[i])) tausta_.blit(l.waterx[i], l.watery[i], water0_, RasterOp::srccopy);

  kuva_.blit(0, 0, tausta_.image(), RasterOp::srccopy);
  for (int i = 1; i <= l.teleportcount && i <= Level::maxteleports; ++i)
    if (seen(l.teleportx[i], l.teleporty[i])) kuva_.drawmasked(l.teleportx[i], l.teleporty[i], teleport0m_, teleport0_);
  const QImage& box = sprite("box1");
  const QImage& boxon = sprite("box1green");
  for (int i = 1; i <= l.boxcount && i <= Level::maxboxes; ++i) {
    if (!l.boxactive[i] || !seen(l.boxx[i], l.boxy[i])) continue;
    if (l.boxstate[i] == 0) kuva_.blit(l.boxx[i], l.boxy[i], box, RasterOp::srccopy);
    else if (l.boxstate[i] == 1) kuva_.blit(l.boxx[i], l.boxy[i], boxon, RasterOp::srccopy);
  }
  kuva_.drawmasked(l.playerx, l.playery, sprite("playermask"), sprite(playerspritename(s.playersprite)));
  if (o.grid) {
    const QColor grey(125, 125, 125);
    for (int k = 1; k <= 30; ++k) {
      kuva_.line(20 * k, 0, 20 * k, 500, grey);
      kuva_.line(0, 20 * k, 600, 20 * k, grey);
    }
  }
  if (l.timelimiton) kuva_.text(12, 2, QString::fromStdString(s.timetext), gamefont(12, true), Qt::white);
  if (o.explosionrunning) {
    for (int k = 0; k <= 25 && k <= Level::maxwbuttons; ++k) {
      const int f = l.wbuttontimer[k];
      if (f < 1 || f > 254) continue;
      kuva_.drawmasked(l.wbuttontargetx[k] - 3, l.wbuttontargety[k] - 3, sprite("bigem", f), sprite("bige", f));
    }
  }
  if (!o.active || !o.clockrunning) kuva_.blit(0, 0, sprite("noactive"), RasterOp::srcand);
}

void FieldComposer::stamp(Stamp what, int x, int y, uint8_t style) {
  switch (what) {
    case Stamp::sunkbox: tausta_.blit(x, y, sprite("box1blue"), RasterOp::srccopy); break;
    case Stamp::dbuttonpressed: tausta_.drawmasked(x, y, sprite("dbutton1m"), sprite("dbutton1pressed")); break;
    case Stamp::wbuttonpressed: tausta_.drawmasked(x, y, sprite("wbutton1m"), sprite("wbutton1pressed")); break;
    case Stamp::explosionmark: tausta_.blit(x, y, sprite("explosionmark"), RasterOp::srccopy); break;
    case Stamp::dooropen: tausta_.drawmasked(x, y, sprite("doorm", style), sprite("dooropen", style)); break;
  }
}

void FieldComposer::drawtexts(const Level& l) {
  for (int i = 1; i <= l.textcount && i <= Level::maxtexts; ++i)
    tausta_.text(l.textx[i], l.texty[i], QString::fromStdString(l.textcaption[i]),
                 gamefont(l.textsize[i] > 0 ? l.textsize[i] : 10, true), levelcolour(l.textcolor[i]));
}

void FieldComposer::drawtitle() {
  kuva_.image().fill(Qt::black);
  kuva_.blit(0, 0, sprite("start"), RasterOp::srcpaint);
  kuva_.drawmasked(30, 80, sprite("logom"), sprite("logo"));
}

void FieldComposer::drawabout(bool english) {
  kuva_.image().fill(Qt::black);
  kuva_.drawmasked(30, 80, sprite("logom"), sprite("logo"));
  kuva_.blit(0, 0, sprite("noactive"), RasterOp::srcpaint);
  const QColor blue(0, 0, 255);
  kuva_.text(60, 20, english ? "A puzzle of boxes, water and walls" : "Laatikoiden, veden ja muurien pulma",
             gamefont(24, true), blue);
  kuva_.text(60, 52, english ? "Design, code, pictures and sounds: the Vardelo team"
                             : "Suunnittelu, ohjelma, kuvat ja äänet: Vardelo-tiimi",
             gamefont(16, true), blue);
  kuva_.text(154, 430, english ? "Made with Qt and SDL" : "Tehty Qt:llä ja SDL:llä", gamefont(20, true), Qt::white);
  kuva_.text(140, 455, english ? "Levels made in quillmap" : "Kentät tehty quillmapilla", gamefont(20, true), Qt::white);
  kuva_.text(510, 480, versionline(english), gamefont(10, true), blue);
}

}  // namespace vardelo
