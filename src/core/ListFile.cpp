#include "core/ListFile.h"

#include "platform/Files.h"
#include "platform/Text.h"

namespace vantro::core {
namespace {

// Reads one field at a time, so a caller can do work between fields.
class FieldReader {
 public:
  explicit FieldReader(std::string_view text) : text_(text) {}

  std::optional<std::string> next() {
    // After a comma another field follows even when nothing is left; after a line end only when
    // something is left.
    if (pos_ >= text_.size() && !afterComma_) return std::nullopt;
    afterComma_ = false;

    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;

    std::string field;
    if (pos_ < text_.size() && text_[pos_] == '"') {
      const std::size_t close = text_.find('"', pos_ + 1);
      const std::size_t end = close == std::string_view::npos ? text_.size() : close;
      field = text_.substr(pos_ + 1, end - pos_ - 1);
      pos_ = close == std::string_view::npos ? text_.size() : close + 1;
      pos_ = fieldEnd(pos_);  // whatever follows the closing quote is not part of the field
    } else {
      const std::size_t end = fieldEnd(pos_);
      field = text_.substr(pos_, end - pos_);
      pos_ = end;
    }
    skipTerminator();
    return field;
  }

 private:
  std::size_t fieldEnd(std::size_t from) const {
    const std::size_t end = text_.find_first_of(",\r\n", from);
    return end == std::string_view::npos ? text_.size() : end;
  }

  void skipTerminator() {
    if (pos_ >= text_.size()) return;
    const char c = text_[pos_++];
    if (c == ',') {
      afterComma_ = true;
    } else if (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n') {
      ++pos_;
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  bool afterComma_ = false;
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::string decodeListText(std::string_view bytes) {
  std::string text = platform::decodeText(bytes);
  // An editor may have added a byte order mark; left in, it would stick to the first entry.
  if (std::string_view(text).starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
  return text;
}

std::vector<std::string> parseListFields(std::string_view text) {
  std::vector<std::string> fields;
  FieldReader reader(text);
  while (std::optional<std::string> field = reader.next()) fields.push_back(std::move(*field));
  return fields;
}

std::optional<std::vector<std::string>> readListFile(const std::filesystem::path& file,
                                                     const std::function<void()>& afterEachField) {
  const std::optional<std::string> bytes = platform::readWholeFile(file);
  if (!bytes) return std::nullopt;
  const std::string text = decodeListText(*bytes);

  std::vector<std::string> fields;
  FieldReader reader(text);
  while (std::optional<std::string> field = reader.next()) {
    fields.push_back(std::move(*field));
    if (afterEachField) afterEachField();
  }
  return fields;
}

std::string listFileBytes(const std::vector<std::string>& entries) {
  std::string bytes;
  // The reader skips a byte order mark at the start of the file; a first entry that starts with
  // that character itself would lose it, unless the file starts with a mark of its own.
  if (!entries.empty() && platform::decodeText(entries.front()).starts_with(kByteOrderMark)) {
    bytes += kByteOrderMark;
  }
  for (const std::string& entry : entries) {
    // One stray byte would make the whole file read back as Windows-1252, mangling every other
    // entry; decoding each entry keeps the file valid UTF-8.
    bytes += platform::decodeText(entry);
    bytes += "\r\n";
  }
  return bytes;
}

bool writeListFile(const std::filesystem::path& file, const std::vector<std::string>& entries) {
  return platform::writeFileAtomically(file, listFileBytes(entries));
}

}  // namespace vantro::core
