#pragma once
// The user's choices about hints, kept in the user's preferences so that the
// game's own files keep their format: whether dead boxes are marked, and
// which level records were set after a hint.
#include <string>

#include "core/preferences.h"

namespace vardelo {

// Dead-box marks and the warnings of the status bar and the field; on unless
// switched off.
bool warningson(const Preferences& preferences);
void setwarningson(Preferences& preferences, bool on);

// `level` as the game loads it ("12", "custom\stem"). A record is marked as
// set with hints; the mark holds while the level's record is still that
// holder's score, so a better score without hints clears it.
void markrecordwithhints(Preferences& preferences, const std::string& level, const std::string& holder,
                         int score);
bool recordwithhints(const Preferences& preferences, const std::string& level, const std::string& holder,
                     int score);

}  // namespace vardelo
