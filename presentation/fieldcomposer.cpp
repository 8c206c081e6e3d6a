#include "presentation/fieldcomposer.h"

#include <charconv>

#include <QFontMetrics>
#include <QPainter>

#include "core/game.h"
#include "presentation/gamefont.h"
#include "presentation/texts.h"

namespace vardelo {

namespace {
// The cell of a piece's pixel position, or -1 off the board.
int cellof(int x, int y) { return onboard(x, y) ? cellindex(x, y) : -1; }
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
  return textcolour(v);
}

FieldComposer::FieldComposer(const SpriteSheet& sheet) : sheet_(sheet) {}

// The tiles' pictures are looked up at the first composition, so that a
// window showing only its title has not decoded them.
void FieldComposer::prepare() {
  if (prepared_) return;
  prepared_ = true;
  auto plain = [this](uint8_t code, const char* name, int index = 0) { tiles_[code].base = ConstPixels(sprite(name, index)); };
  auto masked = [this](uint8_t code, const char* mask, int mi, const char* name, int index) {
    tiles_[code] = {ConstPixels(sprite("tausta20x20")), ConstPixels(sprite(mask, mi)), ConstPixels(sprite(name, index))};
  };
  plain(tile::floor, "tausta20x20");
  plain(tile::wall1, "wall", 1);
  plain(tile::wall2, "wall", 2);
  plain(tile::explosionmark, "explosionmark");
  masked(tile::door1, "doorm", 1, "door", 1);
  masked(tile::door1open, "doorm", 1, "dooropen", 1);
  masked(tile::door2, "doorm", 2, "door", 2);
  masked(tile::door2open, "doorm", 2, "dooropen", 2);
  masked(tile::doorbutton, "dbutton1m", 0, "dbutton1", 0);
  masked(tile::wallbutton, "wbutton1m", 0, "wbutton1", 0);
  plain(tile::exit1, "exit", 1);
  plain(tile::exit2, "exit", 2);
  plain(tile::hole, "hole1");
  // The first animation frames, then the ones asked for before now.
  const auto asked = frames_;
  pickframes(0, 0, 0);
  pickframes(asked[0], asked[1], asked[2]);
}

void FieldComposer::setframes(uint8_t water, uint8_t teleport, uint8_t boxplace) {
  if (!prepared_) {
    // Remembered without decoding anything: only a frame that has a picture
    // replaces the one before, as when the pictures are at hand.
    if (sheet_.holds("water", water)) frames_[0] = water;
    if (sheet_.holds("teleport", teleport) && sheet_.holds("teleportm", teleport)) frames_[1] = teleport;
    if (sheet_.holds("boxplace", boxplace)) frames_[2] = boxplace;
    return;
  }
  pickframes(water, teleport, boxplace);
}

void FieldComposer::pickframes(uint8_t water, uint8_t teleport, uint8_t boxplace) {
  if (const QImage& w = sprite("water", water); !w.isNull() && w.constBits() != water0_.constBits()) {
    water0_ = w;
    ++waterframe_;
  }
  const QImage& t = sprite("teleport", teleport);
  const QImage& tm = sprite("teleportm", teleport);
  if (!t.isNull() && !tm.isNull()) teleport0_ = t, teleport0m_ = tm;
  if (const QImage& b = sprite("boxplace", boxplace); !b.isNull() && b.constBits() != boxplace0_.constBits()) {
    boxplace0_ = b;
    ++placeframe_;
  }
}

void FieldComposer::drawtile(int column, int row, uint8_t code) {
  prepare();
  drawtile(Pixels(background_.image()), column, row, code);
  ++staticgen_;
}

void FieldComposer::drawtile(const Pixels& t, int column, int row, uint8_t code) {
  const TileArt& art = tiles_[code];
  const int x = board::cellsize * column, y = board::cellsize * row;
  blit(t, x, y, art.base, RasterOp::srccopy);
  drawmasked(t, x, y, art.mask, art.sprite);
}

void FieldComposer::reveal(GameState& s) {
  if (!s.fieldshown) return;
  prepare();
  const Pixels background(background_.image());
  revealcells(s, [&](int c, int r, uint8_t code) {
    drawtile(background, c, r, code);
    staticgen_ += 1;
  });
}

void FieldComposer::screen(uint8_t mode, const Level& l, GameState& s, const FieldOptions& o) {
  if (!s.fieldshown) return;
  if (mode == 0) reveal(s);
  prepare();
  const Pixels background(background_.image());
  auto seen = [&s](int x, int y) {
    const int cell = cellof(x, y);
    return cell >= 0 && s.cellstate[cell] == visibility::drawn;
  };
  const ConstPixels placemask(sprite("boxplace1m")), place(boxplace0_), water(water0_);
  bool placesdrawn = false;
  for (int i = 1; i <= l.boxplacecount && i <= Level::maxboxplaces; ++i) {
    const int16_t x = l.boxplacex[i], y = l.boxplacey[i];
    if (!seen(x, y) || placedrawn_[i].same(x, y, placeframe_, staticgen_)) continue;
    drawmasked(background, x, y, placemask, place);
    placedrawn_[i] = {x, y, placeframe_, staticgen_};
    placesdrawn = true;
  }
  // A box place drawn anew may lie under water, so then all water is too.
  const uint32_t watergen = placesdrawn ? 0 : staticgen_;
  for (int i = 1; i <= l.watercount && i <= Level::maxwater; ++i) {
    const int16_t x = l.waterx[i], y = l.watery[i];
    if (!l.wateropen[i] || !seen(x, y) || (watergen && waterdrawn_[i].same(x, y, waterframe_, watergen))) continue;
    blit(background, x, y, water, RasterOp::srccopy);
    waterdrawn_[i] = {x, y, waterframe_, staticgen_};
  }

  Surface& surface = back();
  const Pixels frame(surface.image());
  blit(frame, 0, 0, ConstPixels(background_.image()), RasterOp::srccopy);
  const ConstPixels teleport(teleport0_), teleportmask(teleport0m_);
  for (int i = 1; i <= l.teleportcount && i <= Level::maxteleports; ++i)
    if (seen(l.teleportx[i], l.teleporty[i])) drawmasked(frame, l.teleportx[i], l.teleporty[i], teleportmask, teleport);
  const ConstPixels box(sprite("box1")), boxon(sprite("box1green"));
  for (int i = 1; i <= l.boxcount && i <= Level::maxboxes; ++i) {
    if (!l.boxactive[i] || !seen(l.boxx[i], l.boxy[i])) continue;
    if (l.boxstate[i] == boxstatus::loose) blit(frame, l.boxx[i], l.boxy[i], box, RasterOp::srccopy);
    else if (l.boxstate[i] == boxstatus::placed) blit(frame, l.boxx[i], l.boxy[i], boxon, RasterOp::srccopy);
  }
  drawmasked(frame, l.playerx, l.playery, ConstPixels(sprite("playermask")),
             ConstPixels(sprite(playerspritename(s.playersprite))));
  if (o.grid) {
    const QColor grey(125, 125, 125);
    for (int k = 1; k <= board::columns; ++k) {
      const int at = board::cellsize * k;
      surface.line(at, 0, at, board::height, grey);
      surface.line(0, at, board::width, at, grey);
    }
  }
  if (l.timelimiton) surface.text(12, 2, QString::fromStdString(s.timetext), gamefont(12, true), Qt::white);
  if (o.explosionrunning) {
    for (int k = 0; k <= Level::maxwbuttons; ++k) {
      const int f = l.wbuttontimer[k];
      if (f < 1 || f == kExplosionIdle) continue;
      surface.drawmasked(l.wbuttontargetx[k] - 3, l.wbuttontargety[k] - 3, sprite("bigem", f), sprite("bige", f));
    }
  }
  if (!o.active || !o.clockrunning) surface.blit(0, 0, sprite("noactive"), RasterOp::srcand);
  flip();
}

void FieldComposer::stamp(Stamp what, int x, int y, uint8_t style) {
  ++staticgen_;
  switch (what) {
    case Stamp::sunkbox: background_.blit(x, y, sprite("box1blue"), RasterOp::srccopy); break;
    case Stamp::dbuttonpressed: background_.drawmasked(x, y, sprite("dbutton1m"), sprite("dbutton1pressed")); break;
    case Stamp::wbuttonpressed: background_.drawmasked(x, y, sprite("wbutton1m"), sprite("wbutton1pressed")); break;
    case Stamp::explosionmark: background_.blit(x, y, sprite("explosionmark"), RasterOp::srccopy); break;
    case Stamp::dooropen: background_.drawmasked(x, y, sprite("doorm", style), sprite("dooropen", style)); break;
  }
}

void FieldComposer::drawtexts(const Level& l) {
  ++staticgen_;
  for (int i = 1; i <= l.textcount && i <= Level::maxtexts; ++i)
    background_.text(l.textx[i], l.texty[i], QString::fromStdString(l.textcaption[i]),
                 gamefont(l.textsize[i] > 0 ? l.textsize[i] : 10, true), levelcolour(l.textcolor[i]));
}

QImage FieldComposer::titlepicture() const {
  QImage title(board::width, board::height, QImage::Format_RGB32);
  title.fill(Qt::black);
  blit(title, 0, 0, sprite("start"), RasterOp::srcpaint);
  drawmasked(Pixels(title), 30, 80, ConstPixels(sprite("logom")), ConstPixels(sprite("logo")));
  return title;
}

void FieldComposer::drawtitle() {
  back().blit(0, 0, titlepicture(), RasterOp::srccopy);
  flip();
}

void FieldComposer::drawabout(bool english) {
  Surface& frame = back();
  frame.image().fill(Qt::black);
  frame.drawmasked(30, 80, sprite("logom"), sprite("logo"));
  frame.blit(0, 0, sprite("noactive"), RasterOp::srcpaint);
  // Each line is outlined in a contrasting colour, so it reads over the
  // screen-door pattern.
  auto line = [&frame](int x, int y, const QString& text, double points, QColor colour) {
    const QFont font = gamefont(points, true);
    const QColor outline = colour == Qt::white ? QColor(0, 0, 48) : QColor(255, 255, 255);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (dx || dy) frame.text(x + dx, y + dy, text, font, outline);
    frame.text(x, y, text, font, colour);
  };
  const QColor blue(0, 0, 255);
  line(60, 20, english ? "A puzzle of boxes, water and walls" : "Laatikoiden, veden ja muurien pulma", 24, blue);
  line(60, 52, english ? "Design, code, pictures and sounds: the Vardelo team"
                       : "Suunnittelu, ohjelma, kuvat ja äänet: Vardelo-tiimi",
       16, blue);
  for (const PlacedText& k : keyhelp(english)) line(k.x, k.y, k.text, 8.25, blue);
  line(154, 430, english ? "Made with Qt and SDL" : "Tehty Qt:llä ja SDL:llä", 20, Qt::white);
  line(140, 455, english ? "Levels made in quillmap" : "Kentät tehty quillmapilla", 20, Qt::white);
  // The licence at the left, the version against the right edge.
  line(10, 480, licenceline(english), 10, blue);
  const QString version = versionline(english);
  line(594 - QFontMetrics(gamefont(10, true)).horizontalAdvance(version), 480, version, 10, blue);
  flip();
}

}  // namespace vardelo
