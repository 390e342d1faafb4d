// The ID3v1 byte layout the tag editor works with: the last 128 bytes of a file, "TAG" and five
// fixed-width text fields in Windows-1252, plus the file access the editor needs (read the tag
// bytes, patch them in place, append a blank tag). It never touches the genre byte and never
// creates, truncates or rewrites the music data in front of the tag.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vantro::windows::id3v1 {

inline constexpr std::size_t kTagSize = 128;
// What the editor reads and writes: everything but the final genre byte.
inline constexpr std::size_t kReadSize = 127;

struct Field {
  std::size_t offset;
  std::size_t width;
};
inline constexpr Field kTitle{3, 30};
inline constexpr Field kArtist{33, 30};
inline constexpr Field kAlbum{63, 30};
inline constexpr Field kYear{93, 4};
inline constexpr Field kComment{97, 30};

// UTF-8 texts, as the edit boxes hold them.
struct Fields {
  std::string title, artist, album, year, comment;
  bool operator==(const Fields&) const = default;
};

// The fields of tag bytes that start with "TAG": each one's bytes up to the first NUL, converted
// from Windows-1252; blanks are kept. Nothing when the bytes do not start with "TAG"; a field cut
// short by too few bytes reads as far as the bytes go.
std::optional<Fields> decodeTag(std::string_view bytes);

// `utf8` as Windows-1252, cut or padded with blanks to exactly `width` bytes.
std::string encodeField(std::string_view utf8, std::size_t width);

// Bytes 3..126 of a tag: the five fields back to back, each encoded to its width.
std::string encodeFields(const Fields& fields);

// The 127 bytes from 128 before the end of a regular file; "" for a file shorter than 128 bytes.
// Nothing when the file is missing, not a regular file or cannot be read.
std::optional<std::string> readTagBytes(const std::filesystem::path& path);

// A regular file opened for reading and writing in place, without creating it. Every operation
// reports failure by its return value; the file is closed when the object ends.
class TagFile {
 public:
  explicit TagFile(const std::filesystem::path& path);
  ~TagFile();
  TagFile(const TagFile&) = delete;
  TagFile& operator=(const TagFile&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  std::uint64_t size() const { return size_; }

  // As readTagBytes, on the open file.
  std::optional<std::string> readTagBytes();
  // Appends 128 blanks; when that fails the file is cut back to its old length.
  bool appendBlankTag();
  // Writes `bytes` at `offset` from the start of the last 128 bytes; refused when they would
  // reach past the file's end or the file is shorter than a tag.
  bool writeInTag(std::size_t offset, std::string_view bytes);
  // Flushes to the disk and closes; false when either fails or the file was not open.
  bool close();

 private:
  bool writeAt(std::uint64_t position, std::string_view bytes);

  int fd_ = -1;
  std::uint64_t size_ = 0;
};

}  // namespace vantro::windows::id3v1
