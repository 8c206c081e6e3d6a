// A solved level: the record, the best solution, the player's progress and
// the next level; and the Levels command.
#include <algorithm>

#include "core/game.h"
#include "core/highscores.h"
#include "core/playerfile.h"
#include "core/solutionfile.h"
#include "levelfile/atomicwrite.h"
#include "levelfile/numberstyle.h"
#include "levelfile/textlines.h"

namespace vardelo {
namespace {
constexpr const char* kHighScoreError = "High Score error!";
}

// A custom level keeps its records in its own file: the newest pair is added
// after an empty line, the older ones stay above it. A file that would grow
// past what the reader takes is left as it was, and so is the best solution,
// which belongs to the record.
void Game::keepcustomrecord(const std::string& name) {
  GameState& s = state;
  levelfile::FileError error;
  const auto path = files.levelfile(name);
  auto lines = levelfile::TextLines::load(path, error);
  if (!lines) {
    view_.message(kHighScoreError);
    return;
  }
  std::vector<std::string> all = lines->all();
  all.push_back("");
  all.push_back(s.playername);
  all.push_back(levelfile::formatwhole(s.score));
  std::string why;
  auto bytes = levelfile::encodelines(all, why);
  if (bytes && bytes->size() > levelfile::kMaxFileBytes) {
    view_.message(std::string(kHighScoreError) + " " + path.filename().string() +
                  " holds so many records that one more would make it too large to read (over " +
                  std::to_string(levelfile::kMaxFileBytes / 1024) +
                  " KiB): the record is not kept, and the level stays as it was.");
    return;
  }
  const bool solution = writesolution(files, name, s.moverecord);
  const bool written = bytes && levelfile::writefileatomic(path, *bytes, why);
  if (!solution || !written) view_.message(kHighScoreError);
}

void Game::completion() {
  GameState& s = state;
  const bool numbered = s.levelno != kCustomLevel || s.browsing;
  // Without a readable data.dat the numbered levels keep no record.
  const bool record = (!numbered || recordskept) && (s.highscore == 0 || s.score < s.highscore);
  const bool played = !s.solutionplaying;
  Notice solvednotice;
  solvednotice.moves = s.moves;
  solvednotice.pushes = s.pushes;
  solvednotice.score = s.score;
  solvednotice.record = record;
  solvednotice.holder = s.highscorename;
  solvednotice.best = s.highscore;
  if (record && !s.solutionplaying) {
    const std::string name = s.levelno != kCustomLevel ? std::to_string(s.levelno) : loadedname;
    if (numbered) {
      if (!writesolution(files, name, s.moverecord)) view_.message(kHighScoreError);
      playsound(Sound::highscore);
      const int n = s.levelno != kCustomLevel ? s.levelno : s.browselevel;
      // Levels above the last slot keep no record.
      if (n <= kRecordSlots && !writerecord(files, n, s.playername, s.score))
        view_.message(kHighScoreError);
    } else {
      keepcustomrecord(name);
    }
  }

  bool advanced = false;  // the player's progress went on by this level
  if (!s.solutionplaying) {
    auto profile = readplayer(files, s.playername);
    if (!profile) {
      view_.message(kHighScoreError);
    } else {
      if (s.levelno != kCustomLevel) {
        advanced = profile->progress < kLastLevel;
        profile->progress = static_cast<uint8_t>(std::min<int>(profile->progress + 1, kLastLevel));
      } else
        s.levelno = profile->progress;
      profile->allmoves = s.allmoves;
      profile->allpushes = s.allpushes;
      s.levelsdone = profile->progress;
      if (!writeplayer(files, s.playername, *profile)) view_.message(kHighScoreError);
    }
  }

  // A playback that solves before its record ends stops here: its timer
  // stops, the buttons come back, and the player's next level follows.
  if (s.solutionplaying) endplayback();
  s.moverecord.clear();
  s.browsing = false;
  s.solutionplaying = false;
  // The next level is a numbered one even when the progress is 0: a level
  // number of 0 would load level 1 as a custom level and keep its records
  // in the shipped level file.
  const std::string next = std::to_string(s.levelno + 1);
  const std::string follow = played && followon ? followon(loadedname) : std::string();
  if (!follow.empty()) {
    choosebrowsed(follow, 0);
    loadlevel(follow);
  } else {
    if (s.levelno == kCustomLevel) s.levelno = 1;
    loadlevel(next);
  }
  if (!played) return;
  if (advanced && !s.fieldshown && s.levelno > kLastLevel) {
    // The last level is done: the closing page with the player's totals,
    // once; a player who has finished sees each level's own result.
    Notice end;
    end.kind = Notice::Kind::finished;
    end.moves = solvednotice.moves, end.pushes = solvednotice.pushes, end.score = solvednotice.score;
    end.record = solvednotice.record;
    end.player = s.playername;
    end.allmoves = s.allmoves;
    end.allpushes = s.allpushes;
    view_.notice(end);
  } else {
    view_.notice(solvednotice);
  }
}

void Game::newlevelclick() {
  GameState& s = state;
  playsound(Sound::click);
  if (!s.solutionplaying) {
    // The browser offers the levels up to the player's progress. The level
    // being played keeps its number, so going Back from the browser goes on
    // with it unchanged.
    s.levelsdone = readprogress();
    view_.setinterval(Timer::clock, 0);
    view_.screen(1);
    view_.showbrowser();
    return;
  }
  // STOP: the playback ends and the player's next level starts, played
  // with the arrow keys again.
  s.solutionplaying = false;
  endplayback();
  loadlevel(std::to_string(s.levelno + 1));
}

}  // namespace vardelo
