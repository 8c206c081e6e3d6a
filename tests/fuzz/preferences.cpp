// vardelo.ini: read or refused with its line; what was read is written and
// reads back the same; any value is written in plain ASCII and reads back
// byte for byte.
#include "core/preferences.h"
#include "tests/fuzz/fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzcheck::readwriteread(
      data, size,
      [](const levelfile::TextLines& lines, levelfile::FileError* error) {
        return vardelo::parsepreferences(lines, "vardelo.ini", error);
      },
      [](const auto& values) {
        for (const auto& [key, value] : values) FUZZ_CHECK(vardelo::validpreferencekey(key), key);
        return vardelo::preferencelines(values);
      },
      [](const auto& values, const auto& back) { FUZZ_CHECK(values == back, "the choices changed on a round trip"); });

  // The input as one value, whatever bytes it holds.
  const std::string value(fuzzcheck::text(data, size));
  const auto lines = vardelo::preferencelines({{"hints/withhints-00", value}});
  FUZZ_CHECK(lines.size() == 1, "one line for one value");
  for (unsigned char c : lines[0]) FUZZ_CHECK(c >= 0x20 && c < 0x7F, "a byte outside printable ASCII written");
  std::string why;
  auto bytes = levelfile::encodelines(lines, why);
  FUZZ_CHECK(bytes, why);
  levelfile::FileError error;
  auto back = vardelo::parsepreferences(levelfile::TextLines(*bytes), "vardelo.ini", &error);
  FUZZ_CHECK(back && back->size() == 1 && back->begin()->second == value, error.text());
  return 0;
}
