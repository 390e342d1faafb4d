// The list-file reader on any bytes: it never fails, and every entry it reads that the writer can
// store (no comma, quote or line end, no leading blank) reads back the same after a write.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/ListFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text =
      vantro::core::decodeListText(std::string_view(reinterpret_cast<const char*>(data), size));
  std::vector<std::string> storable;
  for (std::string& field : vantro::core::parseListFields(text)) {
    if (field.find_first_of(",\"\r\n") == std::string::npos && !field.starts_with(' ')) {
      storable.push_back(std::move(field));
    }
  }
  const std::string stored = vantro::core::listFileBytes(storable);
  if (vantro::core::parseListFields(vantro::core::decodeListText(stored)) != storable) {
    std::fprintf(stderr, "stored entries read back differently\n");
    std::abort();
  }
  return 0;
}
