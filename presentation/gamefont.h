#pragma once
// The game's one font family, "Comic Sans MS", with the free "Comic Neue"
// standing in for it where it is not installed.
#include <QFont>

namespace vardelo {

// Sizes are in points at the 96 dots per inch the layout was made for, so
// the texts keep their place whatever the screen reports.
QFont gamefont(double points, bool bold = false);

}  // namespace vardelo
