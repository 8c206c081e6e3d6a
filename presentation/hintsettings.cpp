#include "presentation/hintsettings.h"

#include <QByteArray>

namespace vardelo {
namespace {

// A level name as a key of plain letters: names of custom levels may hold
// any character.
std::string levelkey(const std::string& level) {
  return "hints/withhints-" + QByteArray::fromStdString(level).toHex().toStdString();
}

std::string recordvalue(const std::string& holder, int score) {
  return holder + '\n' + std::to_string(score);
}

}  // namespace

bool warningson(const Preferences& preferences) {
  return preferences.value("hints/warnings").value_or("true") != "false";
}

void setwarningson(Preferences& preferences, bool on) {
  preferences.set("hints/warnings", on ? "true" : "false");
}

void markrecordwithhints(Preferences& preferences, const std::string& level, const std::string& holder,
                         int score) {
  preferences.set(levelkey(level), recordvalue(holder, score));
}

bool recordwithhints(const Preferences& preferences, const std::string& level, const std::string& holder,
                     int score) {
  return preferences.value(levelkey(level)) == recordvalue(holder, score);
}

}  // namespace vardelo
