// The toc files libcdio's cdrdao reader is given: its words, each in its place, 1 to 99 tracks,
// and one data file line in every track. The reader keeps no bound on its track table, writes a
// track's flags and ISRC wherever the track count points (before the table when no track came
// yet), reads every sector through the first track's file and sizes the last track by its own.
#include <algorithm>
#include <array>

#include "cd/ImageCheck.h"
#include "cd/SheetWords.h"

namespace vantro::cd {

namespace {

constexpr std::size_t kMaxLine = 500;  // the reader's buffer is 512 bytes

constexpr std::array<std::string_view, 8> kTrackModes = {
    "AUDIO",       "MODE1",       "MODE1_RAW",      "MODE2",
    "MODE2_FORM1", "MODE2_FORM2", "MODE2_FORM_MIX", "MODE2_RAW"};
constexpr std::array<std::string_view, 3> kDiscTypes = {"CD_DA", "CD_ROM", "CD_ROM_XA"};
constexpr std::array<std::string_view, 4> kTrackFlags = {"COPY", "PRE_EMPHASIS",
                                                         "TWO_CHANNEL_AUDIO", "FOUR_CHANNEL_AUDIO"};

// A position or length in a data file: mm:ss:ff or a count of samples.
bool isPlace(std::string_view word) {
  return isMsf(word) || isNumber(word, 9);
}

}  // namespace

std::optional<std::string> tocFileProblem(std::string_view text,
                                          std::vector<std::string>* dataFiles) {
  SheetLines sheet = sheetLines(text, kMaxLine, true);
  if (sheet.problem) return sheet.problem;
  int tracks = 0;
  bool trackHasData = false;  // the current track's data file line came
  int textDepth = 0;          // inside CD_TEXT { ... }
  for (SheetLine& line : sheet.lines) {
    const std::optional<std::string_view> word = line.next();
    if (!word) continue;
    const std::string keyword = shown(*word);
    if (textDepth > 0) {
      // Inside a CD-TEXT block only its own words: any other would be read as a disc's or
      // track's word.
      if (keyword == "}") {
        --textDepth;
      } else if (keyword == "{") {
        ++textDepth;
      } else if (keyword == "LANGUAGE") {
        const auto number = line.next();
        const auto open = line.next();
        if (!number || !isNumber(*number, 1) || !open || *open != "{" || !line.atEnd()) {
          return at(line, "LANGUAGE wants a number and {");
        }
        ++textDepth;
      } else if (!isOneOf(*word, kTextWords)) {
        return at(line, keyword + " is not read in a CD_TEXT block");
      }
      if (keyword == "}" || keyword == "{") {
        if (!line.atEnd()) return at(line, "a brace wants a line of its own");
      }
      continue;
    }
    if (keyword == "CD_TEXT") {
      const auto open = line.next();
      if (!open || *open != "{" || !line.atEnd()) return at(line, "CD_TEXT wants { after it");
      ++textDepth;
    } else if (isOneOf(*word, kDiscTypes)) {
      if (tracks > 0 || !line.atEnd()) return at(line, keyword + " belongs before the first track");
    } else if (keyword == "CATALOG") {
      const auto code = line.next(kQuotedDelimiters);
      if (tracks > 0 || !code || code->size() != 13 || !isNumber(*code, 13)) {
        return at(line, "CATALOG wants \"13 digits\", before the first track");
      }
    } else if (keyword == "TRACK") {
      const auto mode = line.next();
      if (!mode || !isOneOf(*mode, kTrackModes) || !line.atEnd()) {
        return at(line, "TRACK wants one of the track modes");
      }
      if (tracks > 0 && !trackHasData) return at(line, "the track before has no data file");
      if (tracks == 99) return at(line, "a 100th track (a disc holds 99)");
      ++tracks;
      trackHasData = false;
    } else if (tracks == 0) {
      return at(line, keyword + " before the first track");
    } else if (isOneOf(*word, kTrackFlags)) {
      if (!line.atEnd()) return at(line, keyword + " stands alone");
    } else if (keyword == "NO") {
      const auto flag = line.next();
      if (!flag || (*flag != "COPY" && *flag != "PRE_EMPHASIS") || !line.atEnd()) {
        return at(line, "NO wants COPY or PRE_EMPHASIS");
      }
    } else if (keyword == "ISRC") {
      if (!line.next(kQuotedDelimiters)) return at(line, "ISRC wants a code");
    } else if (keyword == "SILENCE" || keyword == "PREGAP" || keyword == "INDEX") {
      const auto time = line.next();
      if (!time || !isMsf(*time) || !line.atEnd()) return at(line, keyword + " wants mm:ss:ff");
    } else if (keyword == "START") {
      const auto time = line.next();
      if ((time && !isMsf(*time)) || !line.atEnd()) return at(line, "START wants mm:ss:ff");
    } else if (keyword == "FILE" || keyword == "AUDIOFILE" || keyword == "DATAFILE") {
      if (trackHasData) return at(line, "a second data file in one track");
      const auto name = line.next(kQuotedDelimiters);
      if (!name) return at(line, keyword + " without a name");
      if (dataFiles != nullptr) dataFiles->emplace_back(*name);
      auto field = line.next();
      if (keyword == "DATAFILE" && field && field->starts_with('#')) {
        if (!isNumber(field->substr(1), 12)) return at(line, "a byte offset wants digits");
        field = line.next();
      }
      const auto length = line.next();
      const bool fits = keyword == "DATAFILE"
                            ? (!field || isPlace(*field)) && !length
                            : field && isPlace(*field) && (!length || isPlace(*length));
      if (!fits || !line.atEnd()) return at(line, keyword + " wants a name and its places");
      trackHasData = true;
    } else {
      return at(line, keyword + " is not read in a toc file");
    }
  }
  if (textDepth > 0) return "a CD_TEXT block left open";
  if (tracks == 0) return "no TRACK";
  if (!trackHasData) return "no data file in the last track";
  return std::nullopt;
}

}  // namespace vantro::cd
