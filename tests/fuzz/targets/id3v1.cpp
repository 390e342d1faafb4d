// The tag editor's ID3v1 fields on any tag bytes: reading never fails, and writing back what was
// read stores each field's bytes unchanged (padded with blanks), so opening and saving a tag never
// alters its text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "windows/Id3v1.h"

namespace {

namespace id3v1 = vantro::windows::id3v1;

// The field's bytes as stored: up to the first NUL, padded with blanks to the width.
std::string storedField(std::string_view bytes, id3v1::Field field) {
  std::string raw;
  if (field.offset < bytes.size()) {
    const std::string_view all = bytes.substr(field.offset, field.width);
    raw = std::string(all.substr(0, all.find('\0')));
  }
  raw.resize(field.width, ' ');
  return raw;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  // Most inputs should be tags; the first byte says whether to make sure this one is.
  if (!bytes.empty() && (bytes[0] & 1) == 0) bytes.replace(0, 1, "TAG");
  const std::optional<id3v1::Fields> fields = id3v1::decodeTag(bytes);
  if (!fields) return 0;
  const std::string encoded = id3v1::encodeFields(*fields);
  std::string expected;
  for (const id3v1::Field field :
       {id3v1::kTitle, id3v1::kArtist, id3v1::kAlbum, id3v1::kYear, id3v1::kComment}) {
    expected += storedField(bytes, field);
  }
  if (encoded != expected) {
    std::fprintf(stderr, "fields written back differ from the fields read\n");
    std::abort();
  }
  if (id3v1::decodeTag("TAG" + encoded) != id3v1::decodeTag("TAG" + expected)) std::abort();
  return 0;
}
