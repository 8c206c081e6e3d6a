#pragma once
// Composes the play field from sprites in two retained surfaces: `background`,
// the static layer (tiles drawn once at their reveal, stamps, texts, box
// places and open water), and the frame in `buffers_` (the static layer plus the
// pieces that move or animate, the grid, the clock, explosions, dimming).
#include <QImage>
#include <array>
#include <QString>

#include "core/gameview.h"
#include "core/state.h"
#include "presentation/spritesheet.h"
#include "presentation/surface.h"

namespace vardelo {

// What the composition asks of the window it belongs to.
struct FieldOptions {
  bool grid = false;
  bool active = true;           // the program has an active window
  bool clockrunning = true;     // the clock timer's interval is not 0
  bool explosionrunning = false;  // the wall explosion timer is running
};

class FieldComposer {
 public:
  explicit FieldComposer(const SpriteSheet& sheet);

  // Builds the frame in the back buffer; mode 0 first draws the newly seen cells into
  // the static layer. Does nothing while no level is shown.
  void screen(uint8_t mode, const Level& level, GameState& state, const FieldOptions& options);
  // Only the first part of mode 0: the newly seen cells drawn into the
  // static layer, no frame composed.
  void reveal(GameState& state);
  void clearstatic() {
    background_.clear();
    ++staticgen_;
  }
  void stamp(Stamp what, int x, int y, uint8_t style);
  void drawtexts(const Level& level);
  // The animation frames shown from now on; a frame number without a
  // picture keeps the previous frame.
  void setframes(uint8_t water, uint8_t teleport, uint8_t boxplace);
  void drawtitle();
  // The title's picture, made anew; the composer keeps nothing of it.
  QImage titlepicture() const;
  void drawabout(bool english);

  // One tile of the static layer at cell (column, row), by its tile code.
  void drawtile(int column, int row, uint8_t code);

  // The frame last composed. The frame is double-buffered: handing it to the
  // window shares it instead of copying, and the next composition goes into
  // the other buffer.
  const QImage& frame() const { return buffers_[front_].image(); }
  const QImage& staticlayer() const { return background_.image(); }

 private:
  const QImage& sprite(const char* name, int index = 0) const { return sheet_.image(name, index); }
  void prepare();
  void pickframes(uint8_t water, uint8_t teleport, uint8_t boxplace);
  bool prepared_ = false;
  std::array<uint8_t, 3> frames_{};  // asked for before the first composition
  void drawtile(const Pixels& background, int column, int row, uint8_t code);
  // The pictures of each tile code, looked up once: a base copied first,
  // then a masked sprite over it.
  struct TileArt {
    ConstPixels base, mask, sprite;
  };
  std::array<TileArt, 256> tiles_{};

  // Box places and open water are drawn into the static layer by every
  // composition. Drawing the same frame again onto pixels nothing else has
  // touched since changes nothing, so such a redraw is skipped: a slot
  // remembers where, which frame and at which generation of the static
  // layer it was drawn last. Every other write to the static layer starts a
  // new generation.
  struct Drawn {
    int16_t x = kParked, y = kParked;
    uint32_t frame = 0, gen = 0;
    bool same(int16_t px, int16_t py, uint32_t f, uint32_t g) const { return x == px && y == py && frame == f && gen == g; }
  };
  std::array<Drawn, Level::maxboxplaces + 1> placedrawn_{};
  std::array<Drawn, Level::maxwater + 1> waterdrawn_{};
  uint32_t staticgen_ = 1;
  uint32_t waterframe_ = 1, placeframe_ = 1;
  const SpriteSheet& sheet_;
  Surface background_{board::width, board::height};
  Surface buffers_[2] = {Surface(board::width, board::height), Surface(board::width, board::height)};
  int front_ = 0;
  Surface& back() { return buffers_[1 - front_]; }
  void flip() { front_ = 1 - front_; }
  QImage water0_, teleport0_, teleport0m_, boxplace0_;
};

// The picture of a player facing.
const char* playerspritename(PlayerSprite s);
// A text colour of the level file (0x00BBGGRR as decimal text) as a colour.
QColor levelcolour(const std::string& value);

}  // namespace vardelo
