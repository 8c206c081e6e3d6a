#include "core/version.h"

namespace vardelo {

const char* const kLicenceLine = "GNU GPL version 3 or later";

std::string versiontext(const std::string& program) {
  return program + " " + kVersion +
         "\nCopyright (C) 2026, 2027 the Vardelo team\n"
         "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace vardelo
