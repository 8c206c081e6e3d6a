#include "editor/playback.h"

#include "core/headlessgame.h"
#include "editor/levelio.h"

namespace quillmap {

namespace {
constexpr const char* kStem = "playback";

Look playerlook(vardelo::PlayerSprite s) {
  switch (s) {
    case vardelo::PlayerSprite::down: return Look::playerdown;
    case vardelo::PlayerSprite::left: return Look::playerleft;
    case vardelo::PlayerSprite::right: return Look::playerright;
    case vardelo::PlayerSprite::up: return Look::playerup;
    case vardelo::PlayerSprite::water: return Look::playerwater;
  }
  return Look::playerdown;
}
}  // namespace

Playback::Playback() = default;
Playback::~Playback() = default;

bool Playback::start(const EditorDocument& doc, const std::string& digits, std::string& error) {
  auto game = std::make_unique<vardelo::HeadlessGame>("quillmap-playback");
  if (!game->ready()) {
    error = "No folder for the playback could be made.";
    return false;
  }
  if (!savelevel(game->customfile(kStem), doc, error)) return false;
  if (!game->loadcustom(kStem)) {
    error = "The game cannot load the level.";
    return false;
  }
  game_ = std::move(game);
  digits_ = digits;
  position_ = 0;
  return true;
}

bool Playback::atend() const { return !game_ || position_ >= digits_.size() || game_->game().solved; }

bool Playback::step() {
  if (atend()) return false;
  // A character that is no solution key is skipped as the game's own
  // playback skips it.
  if (const int code = vardelo::solutionkey(digits_[position_])) game_->press(code);
  ++position_;
  return true;
}

int Playback::moves() const { return game_ ? game_->game().state.moves : 0; }
int Playback::pushes() const { return game_ ? game_->game().state.pushes : 0; }
bool Playback::solved() const { return game_ && game_->game().solved; }

std::vector<Piece> Playback::scene() const {
  std::vector<Piece> out;
  if (!game_) return out;
  const vardelo::Level& l = game_->game().level;
  const vardelo::GameState& s = game_->game().state;
  auto put = [&out](Look look, int x, int y) {
    if (vardelo::onboard(x, y)) out.push_back(Piece{look, x, y});
  };
  for (int i = 1; i <= l.boxplacecount; ++i) put(Look::boxplace, l.boxplacex[i], l.boxplacey[i]);
  for (int i = 1; i <= l.watercount; ++i)
    put(l.wateropen[i] ? Look::water : Look::sunkbox, l.waterx[i], l.watery[i]);
  for (int i = 1; i <= l.holecount; ++i) {
    bool filled = false;
    for (int b = 1; b <= l.boxcount; ++b)
      filled |= !l.boxactive[b] && l.boxx[b] == l.holex[i] && l.boxy[b] == l.holey[i];
    put(filled ? Look::filledhole : Look::hole, l.holex[i], l.holey[i]);
  }
  for (int i = 1; i <= l.wallcount; ++i) {
    bool blown = false;
    for (int j = 1; j <= l.wbuttoncount; ++j)
      blown |= l.wbuttondown[j] && l.wbuttontargetx[j] == l.wallx[i] && l.wbuttontargety[j] == l.wally[i];
    put(blown ? Look::blownwall : l.walltype[i] == 2 ? Look::wall2 : Look::wall1, l.wallx[i], l.wally[i]);
  }
  for (int i = 1; i <= l.doorcount; ++i) {
    const bool two = l.doortype[i] == 2;
    const Look look = l.doorclosed[i] ? (two ? Look::door2 : Look::door1)
                                      : (two ? Look::door2open : Look::door1open);
    put(look, l.doorx[i], l.doory[i]);
  }
  for (int i = 1; i <= l.dbuttoncount; ++i)
    put(l.dbuttondown[i] ? Look::dbuttondown : Look::dbutton, l.dbuttonx[i], l.dbuttony[i]);
  for (int i = 1; i <= l.wbuttoncount; ++i)
    put(l.wbuttondown[i] ? Look::wbuttondown : Look::wbutton, l.wbuttonx[i], l.wbuttony[i]);
  for (int i = 1; i <= l.teleportcount; ++i) put(Look::teleport, l.teleportx[i], l.teleporty[i]);
  for (int i = 1; i <= l.exitcount; ++i)
    put(l.exittype[i] == 2 ? Look::exit2 : Look::exit1, l.exitx[i], l.exity[i]);
  // A sunk box is part of its water; a box in a hole is part of the hole.
  for (int i = 1; i <= l.boxcount; ++i)
    if (l.boxactive[i] && l.boxstate[i] != vardelo::boxstatus::sunk)
      put(l.boxstate[i] == vardelo::boxstatus::placed ? Look::boxonplace : Look::box, l.boxx[i], l.boxy[i]);
  put(playerlook(s.playersprite), l.playerx, l.playery);
  return out;
}

}  // namespace quillmap
