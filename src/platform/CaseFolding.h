// Unicode case handling for the UTF-8 texts the program keeps: folding for comparisons made
// without regard to case, per-character lower- and upper-casing for names (and for comparing
// names lower-cased), and searches that fold or lower-case their query once. Pure ASCII texts never
// reach the Unicode tables: a search over a big playlist of plain names costs no more than a byte
// scan. Nothing here throws on malformed input.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantro::platform {

// Full Unicode case folding followed by NFC composition, so texts that differ only in case or in
// the way their accents are written fold alike ("Élan", "E" + U+0301 "lan" and "élan"; "Straße"
// and "STRASSE"). Text that is not valid UTF-8 is read as Windows-1252 first, as the program reads
// such text files, so a name written by the original platform still compares as it reads.
std::string foldCase(std::string_view text);

// Each character lower-cased on its own (no folding to several letters, no change of form):
// for making names lower case. Bytes that are not part of valid UTF-8 stay as they are, so a name
// never gains characters it did not have.
std::string lowerCase(std::string_view text);
// The same the other way: each character upper-cased on its own ("ß" stays "ß").
std::string upperCase(std::string_view text);

// Whether the folded query occurs in the folded text; an empty query occurs in every text, as an
// empty string is found in any string. The query is folded once; an ASCII text is searched in
// place without allocating.
class FoldedSearch {
 public:
  explicit FoldedSearch(std::string_view query);

  bool foundIn(std::string_view text) const;
  const std::string& folded() const { return query_; }

 private:
  std::string query_;
  bool asciiQuery_ = true;
};

// Whether the lower-cased query (lowerCase) occurs in the lower-cased text: unlike a folded
// search, "strasse" is not in "Straße". An empty query occurs in every text. The query is
// lower-cased once; an ASCII text is searched in place without allocating.
class LowerCaseSearch {
 public:
  explicit LowerCaseSearch(std::string_view query);

  bool foundIn(std::string_view text) const;

 private:
  std::string query_;
  bool asciiQuery_ = true;
};

// The first of the texts, in order, that holds `query` once both are lower-cased
// (LowerCaseSearch): how a partial screen name is looked for among the people of a room.
std::optional<std::string> firstHolding(const std::vector<std::string>& texts,
                                        std::string_view query);

}  // namespace vantro::platform
