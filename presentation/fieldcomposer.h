#pragma once
// Composes the play field from sprites in two retained surfaces: `tausta`,
// the static layer (tiles drawn once at their reveal, stamps, texts, box
// places and open water), and `kuva`, the frame (the static layer plus the
// pieces that move or animate, the grid, the clock, explosions, dimming).
#include <QImage>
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

  // Builds the frame in `kuva`; mode 0 first draws the newly seen cells into
  // the static layer. Does nothing while no level is shown.
  void screen(uint8_t mode, const Level& level, GameState& state, const FieldOptions& options);
  void clearstatic() { tausta_.clear(); }
  void stamp(Stamp what, int x, int y, uint8_t style);
  void drawtexts(const Level& level);
  // The animation frames shown from now on; a frame number without a
  // picture keeps the previous frame.
  void setframes(uint8_t water, uint8_t teleport, uint8_t boxplace);
  void drawtitle();
  void drawabout(bool english);

  // One tile of the static layer at cell (column, row), by its tile code.
  void drawtile(int column, int row, uint8_t code);

  const QImage& frame() const { return kuva_.image(); }
  const QImage& staticlayer() const { return tausta_.image(); }

 private:
  const QImage& sprite(const char* name, int index = 0) const { return sheet_.image(name, index); }
  const SpriteSheet& sheet_;
  Surface tausta_{600, 500};
  Surface kuva_{600, 500};
  QImage water0_, teleport0_, teleport0m_, boxplace0_;
};

// The picture of a player facing.
const char* playerspritename(PlayerSprite s);
// A text colour of the level file (0x00BBGGRR as decimal text) as a colour.
QColor levelcolour(const std::string& value);

}  // namespace vardelo
