#pragma once
// The window's whole-number zoom: every pixel of the game shown as a square
// of zoom x zoom pixels, so the pixel art stays sharp.
#include <QSize>

#include "levelfile/board.h"

namespace vardelo {

constexpr int kMinZoom = 1, kMaxZoom = 4;
// The game window at zoom 1: the field, the panel beside it, the bar below.
constexpr int kPanelWidth = 128, kBarHeight = 59;
constexpr int kWindowWidth = levelfile::board::width + kPanelWidth;     // 728
constexpr int kWindowHeight = levelfile::board::height + kBarHeight;  // 559

// The largest zoom whose window fits into `share` of `area` (at least 1).
int fittingzoom(QSize area, double share = 1.0);

}  // namespace vardelo
