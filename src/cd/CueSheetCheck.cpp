// The cue sheets libcdio's BIN/CUE reader is given: its words, each in its place, and 1 to 99
// tracks (its table holds 99 and the lead-out; a sheet without a track writes before it).
#include <algorithm>
#include <array>

#include "cd/ImageCheck.h"
#include "cd/SheetWords.h"

namespace vantro::cd {

namespace {

// libcdio's cue buffer is 4096 bytes; its toc buffer 512. One bound for both keeps the checks
// alike and is far above any real line.
constexpr std::size_t kMaxLine = 500;

constexpr std::array<std::string_view, 7> kTrackModes = {
    "AUDIO", "MODE1/2048", "MODE1/2352", "MODE2/2048", "MODE2/2324", "MODE2/2336", "MODE2/2352"};
constexpr std::array<std::string_view, 4> kFlags = {"PRE", "DCP", "4CH", "SCMS"};

}  // namespace

std::optional<std::string> cueSheetProblem(std::string_view text) {
  SheetLines sheet = sheetLines(text, kMaxLine, false);
  if (sheet.problem) return sheet.problem;
  int tracks = 0;
  int lastTrack = 0;
  for (SheetLine& line : sheet.lines) {
    const std::optional<std::string_view> word = line.next();
    if (!word || *word == "REM") continue;
    const std::string keyword = shown(*word);
    if (keyword == "TRACK") {
      const auto number = line.next();
      const auto mode = line.next();
      if (!number || !isNumber(*number, 3) || !mode || !line.atEnd()) {
        return at(line, "TRACK wants a number and a mode");
      }
      if (!isOneOf(*mode, kTrackModes)) return at(line, "unknown track mode " + shown(*mode));
      if (tracks == 99) return at(line, "a 100th track (a disc holds 99)");
      const int n = std::stoi(std::string(*number));
      if (n < 1 || n > 99 || (tracks > 0 && n != lastTrack + 1)) {
        return at(line, "track " + std::to_string(n) + " out of order");
      }
      ++tracks;
      lastTrack = n;
    } else if (keyword == "INDEX") {
      const auto number = line.next();
      const auto time = line.next();
      if (tracks == 0 || !number || !isNumber(*number, 2) || !time || !isMsf(*time) ||
          !line.atEnd()) {
        return at(line, "INDEX wants a track before it, a number and a time mm:ss:ff");
      }
    } else if (keyword == "PREGAP") {
      const auto time = line.next();
      if (tracks == 0 || !time || !isMsf(*time) || !line.atEnd()) {
        return at(line, "PREGAP wants a track before it and a time mm:ss:ff");
      }
    } else if (keyword == "FLAGS") {
      if (tracks == 0) return at(line, "FLAGS before the first track");
      while (const auto flag = line.next()) {
        if (!isOneOf(*flag, kFlags)) return at(line, "unknown flag " + shown(*flag));
      }
    } else if (keyword == "ISRC") {
      const auto code = line.next();
      if (tracks == 0 || !code || !line.atEnd()) return at(line, "ISRC wants a track and a code");
    } else if (keyword == "CATALOG") {
      const auto code = line.next();
      if (tracks > 0 || !code || !isNumber(*code, 13) || code->size() != 13 || !line.atEnd()) {
        return at(line, "CATALOG wants 13 digits, before the first track");
      }
    } else if (keyword == "FILE") {
      if (!line.next(kQuotedDelimiters)) return at(line, "FILE without a name");
    } else if (!isOneOf(*word, kTextWords)) {
      // CDTEXTFILE among them: libcdio would read a binary CD-TEXT file of its own.
      return at(line, keyword + " is not read in a cue sheet");
    }
  }
  if (tracks == 0) return "no TRACK";
  return std::nullopt;
}

}  // namespace vantro::cd
