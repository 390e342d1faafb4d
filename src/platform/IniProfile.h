// Private profile strings with the semantics of the classic Windows INI service: sections and
// keys matched without regard to case, values read back without surrounding blanks or quotes, a
// bounded result, and writes that change one line and keep the rest of the file. It caches
// nothing (every call reads the file) and must never let a written value break the file's
// structure or crash on a malformed file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace vantro::platform {

// Reads [section] key from the file; `defaultValue` when the file, section or key is missing.
// Returns at most bufferSize - 1 characters (code points), like a buffer of that size would hold
// (bufferSize 0 gives ""); the default is bounded the same way.
//
// Section and key names match without regard to (ASCII) case, blanks around them ignored; only
// the first matching section is searched, and its first matching key wins. The value comes back
// without the blanks and tabs around it, and without a matching pair of enclosing double or
// single quotes. Lines that are neither `[section]`, `key=value`, a `;` comment nor blank are
// skipped. The file may use LF or CR LF and is decoded with decodeText (a file that is not valid
// UTF-8 is read as Windows-1252); a UTF-8 byte order mark is skipped.
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::size_t bufferSize,
                                    const std::filesystem::path& file);

// Writes key=value into [section], creating the file or the section when missing and keeping
// every other line of the file. Returns false when the file cannot be written.
//
// A CR or LF in the section, key or value becomes a blank, so a value can never add a line.
// Section, key and value are taken as UTF-8 (bytes that are not, as Windows-1252). The first
// matching key line of the first matching section is replaced by `key=value` (the key as given);
// a new key goes right after the last key line of that section (or after its header); a new
// section goes at the end of the file as `[section]` and `key=value`. Written lines end in CR LF;
// every other line keeps its bytes, except that a file that was not valid UTF-8 is written back
// as UTF-8 as a whole (its text unchanged), as the program writes every text file in UTF-8. The
// file is replaced whole and atomically (writeFileAtomically).
bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, const std::filesystem::path& file);

}  // namespace vantro::platform
