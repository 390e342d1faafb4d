// The plain-text list files kept in the program directory (trigger words, immune screen names,
// notes): one entry per CR LF line on writing, comma-separated fields with optional double quotes
// on reading, as the files made on the old platform hold them. It only reads and writes whole
// files; it keeps no list in memory and gives no meaning to an entry.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantro::core {

// The fields of a list file's text, in order. A field ends at a comma or a line end (CR LF, LF
// or CR); leading blanks are skipped, trailing ones kept; a field starting with a double quote
// runs to the next double quote (commas and line ends included), drops both quotes and ignores
// whatever follows up to the next comma or line end; an unclosed quote runs to the end. An empty
// line is one empty field, a comma always starts another field, and the final line end starts
// none ("" gives no field, "a\r\n" gives "a").
std::vector<std::string> parseListFields(std::string_view text);

// The text of a list file's bytes as the readers parse it: decoded with platform::decodeText, a
// UTF-8 byte order mark skipped.
std::string decodeListText(std::string_view bytes);

// Reads the fields of the file (decoded with platform::decodeText, a UTF-8 byte order mark
// skipped); `afterEachField` runs after each field is read and before the next (the program lets
// pending events run there). A missing or unreadable file gives std::nullopt, so callers can tell
// "missing" from "empty".
std::optional<std::vector<std::string>> readListFile(
    const std::filesystem::path& file, const std::function<void()>& afterEachField = {});

// The bytes writeListFile stores for the entries.
std::string listFileBytes(const std::vector<std::string>& entries);

// Replaces the whole file (atomically) with each entry followed by CR LF, texts unchanged and
// unquoted; an empty list gives an empty file. Written as UTF-8: bytes of an entry that are not
// valid UTF-8 are taken as Windows-1252. False when the file cannot be written.
bool writeListFile(const std::filesystem::path& file, const std::vector<std::string>& entries);

}  // namespace vantro::core
