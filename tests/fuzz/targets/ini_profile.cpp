// The INI rules on any text: reading never fails, and a value written into any file reads back
// as written while every other value of the file stays what it was.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/IniText.h"
#include "platform/Text.h"

namespace {

using vantro::platform::findIniValue;

// Names and values that mean nothing to the INI syntax, as settings use them.
constexpr std::string_view kSections[] = {"dIr3dir", "limits", "a", "B b"};
constexpr std::string_view kKeys[] = {"DIR", "font", "x", "k k"};
constexpr std::string_view kValues[] = {"C:\\music", "7", "two words", ""};

void fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks what to write; the rest is the file.
  const unsigned pick = data[0];
  const std::string text = vantro::platform::decodeText(
      std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  const std::string_view section = kSections[pick % 4];
  const std::string_view key = kKeys[(pick / 4) % 4];
  const std::string_view value = kValues[(pick / 16) % 4];

  const std::string written = vantro::platform::withIniValue(text, section, key, value);
  if (findIniValue(written, section, key) != std::optional<std::string>(value)) {
    fail("a written value does not read back");
  }
  // The other keys of the same section, and the same key of the next section.
  for (const std::string_view otherKey : kKeys) {
    if (otherKey != key &&
        findIniValue(written, section, otherKey) != findIniValue(text, section, otherKey)) {
      fail("writing one value changed another of its section");
    }
  }
  const std::string_view nextSection = kSections[(pick + 1) % 4];
  if (findIniValue(written, nextSection, key) != findIniValue(text, nextSection, key)) {
    fail("writing one value changed another section");
  }
  return 0;
}
