#pragma once
// The version of the programs and the licence they are given under.
#include <string>

namespace vardelo {

// "1.0.N": the project's version and the number of commits it was built from.
extern const char* const kVersion;

// The one-line licence notice shown in the About texts.
extern const char* const kLicenceLine;

// What `PROGRAM --version` prints: the name and version, the copyright and
// the licence, in the GNU style.
std::string versiontext(const std::string& program);

}  // namespace vardelo
