// The checks a disc image passes before libcdio reads it: each refused case is a shape one of
// libcdio's readers would read outside its buffers or table on; each passing case is a sheet or
// footer as real images have them, which must still play.
#include "cd/ImageCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vantro::cd {
namespace {

struct Case {
  std::string name;
  std::string text;
  std::string problem;  // words the problem holds; "" when the text passes
};

void expectProblems(const std::vector<Case>& cases,
                    const std::function<std::optional<std::string>(std::string_view)>& check) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<std::string> problem = check(c.text);
    if (c.problem.empty()) {
      EXPECT_FALSE(problem) << *problem;
    } else {
      ASSERT_TRUE(problem) << "passed";
      EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
    }
  }
}

std::string cueTracks(int count) {
  std::string cue = "FILE \"x.bin\" BINARY\n";
  for (int t = 1; t <= count; ++t) {
    cue += "  TRACK " + std::string(t < 10 ? "0" : "") + std::to_string(t) +
           " AUDIO\n    INDEX 01 00:0" + std::to_string(t % 10) + ":00\n";
  }
  return cue;
}

std::string tocTracks(int count, bool discType = true) {
  std::string toc = discType ? "CD_DA\n" : "";
  for (int t = 1; t <= count; ++t) toc += "TRACK AUDIO\nFILE \"/x.bin\" 0 00:01:00\n";
  return toc;
}

TEST(ImageCheckTest, CueSheets) {
  expectProblems(
      {
          {"two tracks", cueTracks(2), ""},
          {"99 tracks", cueTracks(99), ""},
          {"a 100th track overruns libcdio's table", cueTracks(100), "a 100th track"},
          {"no track writes before the table", "FILE \"x.bin\" BINARY\n", "no TRACK"},
          {"only remarks", "REM nothing\n\n", "no TRACK"},
          {"everything a real sheet has",
           "REM GENRE Rock\r\nCATALOG 0123456789012\r\nPERFORMER \"A Band\"\r\nTITLE \"An "
           "Album\"\r\nFILE \"x.bin\" BINARY\r\n  TRACK 01 MODE1/2352\r\n    INDEX 01 "
           "00:00:00\r\n  TRACK 02 AUDIO\r\n    TITLE \"Song\"\r\n    FLAGS DCP\r\n    ISRC "
           "USXXX0000001\r\n    PREGAP 00:02:00\r\n    INDEX 00 00:10:00\r\n    INDEX 01 "
           "00:12:00\r\n",
           ""},
          {"a CD-TEXT file of its own", "CDTEXTFILE \"x.cdt\"\n" + cueTracks(1),
           "CDTEXTFILE is not read"},
          {"an unknown word", cueTracks(1) + "POSTGAP 00:02:00\n", "POSTGAP is not read"},
          {"a NUL byte", cueTracks(1) + std::string("REM a\0b\n", 8), "a NUL byte"},
          {"a line longer than a reader's buffer", cueTracks(1) + "REM " + std::string(600, 'x'),
           "longer than 500 bytes"},
          {"a track without its mode", "TRACK 01\n", "TRACK wants a number and a mode"},
          {"a track number that is not one", "TRACK x1 AUDIO\n", "TRACK wants"},
          {"an unknown mode", "TRACK 01 CDG\n", "unknown track mode CDG"},
          {"tracks out of order", cueTracks(1) + "TRACK 03 AUDIO\n", "track 3 out of order"},
          {"track 0", "TRACK 00 AUDIO\n", "out of order"},
          {"a first track past 99", "TRACK 150 AUDIO\n", "track 150 out of order"},
          {"an index before any track", "INDEX 01 00:00:00\n" + cueTracks(1), "INDEX wants"},
          {"an index time past 59 seconds", "TRACK 01 AUDIO\nINDEX 01 00:60:00\n", "INDEX"},
          {"an index frame past 74", "TRACK 01 AUDIO\nINDEX 01 00:00:75\n", "INDEX"},
          {"flags before any track", "FLAGS DCP\n" + cueTracks(1), "FLAGS before"},
          {"an unknown flag", "TRACK 01 AUDIO\nFLAGS XYZ\n", "unknown flag XYZ"},
          {"a catalog after the first track", cueTracks(1) + "CATALOG 0123456789012\n", "CATALOG"},
          {"a short catalog", "CATALOG 012\n" + cueTracks(1), "CATALOG"},
          {"control bytes are shown as ?", "\x01\x02 x\n", "?? is not read"},
      },
      cueSheetProblem);
}

TEST(ImageCheckTest, TocFiles) {
  expectProblems(
      {
          {"two tracks", tocTracks(2), ""},
          {"99 tracks", tocTracks(99), ""},
          {"a 100th track overruns libcdio's table", tocTracks(100), "a 100th track"},
          {"no track", "CD_DA\n", "no TRACK"},
          {"everything a real toc has",
           "// a comment\nCD_DA\nCATALOG \"0123456789012\"\nCD_TEXT {\n  LANGUAGE 0 {\n    TITLE "
           "\"An Album\"\n  }\n}\nTRACK AUDIO\nNO COPY\nPRE_EMPHASIS\nTWO_CHANNEL_AUDIO\nISRC "
           "\"USXXX0000001\"\nCD_TEXT {\n  LANGUAGE 0 {\n    TITLE \"Song\"\n  }\n}\nSILENCE "
           "00:02:00\nAUDIOFILE \"/x.bin\" 0 00:30:00 // the first\nSTART 00:02:00\nTRACK "
           "MODE1\nDATAFILE \"/y.bin\" #16 00:10:00\nINDEX 00:01:00\n",
           ""},
          // libcdio writes these into the entry before its table when no track came yet.
          {"an ISRC before any track", "ISRC \"USXXX0000001\"\n" + tocTracks(1),
           "ISRC before the first track"},
          {"a flag before any track", "NO COPY\n" + tocTracks(1), "NO before the first track"},
          {"silence before any track", "SILENCE 00:02:00\n" + tocTracks(1), "SILENCE before"},
          // libcdio reads every sector through the first track's file and sizes the last by its.
          {"a track without a data file", "TRACK AUDIO\nSILENCE 00:02:00\n" + tocTracks(1, false),
           "the track before has no data file"},
          {"the last track without a data file", tocTracks(1) + "TRACK AUDIO\n",
           "no data file in the last track"},
          {"two data files in a track", tocTracks(1) + "FILE \"/x.bin\" 0\n", "a second data file"},
          {"a track word inside CD-TEXT", "CD_TEXT {\nTRACK AUDIO\n}\n" + tocTracks(1),
           "TRACK is not read in a CD_TEXT block"},
          {"a CD-TEXT block left open", tocTracks(1) + "CD_TEXT {\n", "left open"},
          {"a file without a place", "TRACK AUDIO\nFILE \"/x.bin\"\n", "FILE wants"},
          {"a file with a word for a place", "TRACK AUDIO\nFILE \"/x.bin\" soon\n", "FILE wants"},
          {"a byte offset that is not one", "TRACK MODE1\nDATAFILE \"/x.bin\" #x\n", "byte offset"},
          {"a sub-channel mode", "TRACK AUDIO RW\nFILE \"/x.bin\" 0\n", "TRACK wants"},
          {"the disc type after a track", tocTracks(1) + "CD_DA\n", "belongs before"},
          {"a line longer than the reader's buffer", tocTracks(1) + "// " + std::string(600, 'x'),
           "longer than 500 bytes"},
          {"a NUL byte", tocTracks(1) + std::string("\0", 1), "a NUL byte"},
      },
      [](std::string_view text) { return tocFileProblem(text); });
}

TEST(ImageCheckTest, TocFilesNameTheirDataFiles) {
  std::vector<std::string> files;
  EXPECT_FALSE(tocFileProblem("TRACK AUDIO\nFILE \"/a b.bin\" 0\nTRACK MODE1\nDATAFILE \"c.bin\"\n",
                              &files));
  EXPECT_EQ(files, (std::vector<std::string>{"/a b.bin", "c.bin"}));
}

std::string bigEndian(std::uint64_t value, int bytes) {
  std::string out;
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

std::string chunk(const std::string& id, const std::string& data) {
  return id + bigEndian(data.size(), 4) + data;
}

std::string etn2(int tracks, std::uint32_t mode = 7) {
  std::string list;
  for (int t = 0; t < tracks; ++t) {
    list += bigEndian(t * 2352, 8) + bigEndian(2352, 8) + bigEndian(mode, 4) + bigEndian(t, 4) +
            bigEndian(0, 8);
  }
  return chunk("ETN2", list);
}

// `chunks` after `sectors` bytes of sound, then the NER5 trailer pointing at them.
std::string nero(const std::string& chunks, std::size_t sectors = 2) {
  return std::string(sectors * 2352, '\1') + chunks + "NER5" + bigEndian(sectors * 2352, 8);
}

std::string cueEntries(int count) {
  return std::string(static_cast<std::size_t>(count) * 8, '\0');
}

TEST(ImageCheckTest, NeroImages) {
  const std::string end = chunk("END!", "");
  const std::string daoHeader(22, '\0');
  const std::string nero50 =
      std::string(2352, '\1') + etn2(1) + end + std::string(4, '\0') + "NERO" + bigEndian(2352, 4);
  std::vector<Case> cases = {
      {"two tracks", nero(etn2(2) + end), ""},
      {"99 tracks", nero(etn2(99) + end), ""},
      {"the older trailer", nero50, ""},
      {"a DAO image",
       nero(chunk("CUEX", cueEntries(6)) + chunk("DAOX", daoHeader + std::string(2 * 42, '\0')) +
            chunk("SINF", bigEndian(1, 4)) + end),
       ""},
      {"a chunk libcdio steps over", nero(chunk("RELO", "abcd") + etn2(1) + end), ""},
      {"the damaged file", std::string(13, '\xFF') + "NER5" + bigEndian(8, 8),
       "a chunk header runs into the trailer"},
      {"no trailer", std::string(100, '\0'), "no Nero trailer"},
      {"shorter than a trailer", "NER5", "too short"},
      {"a footer offset past the end", std::string(100, '\0') + "NER5" + bigEndian(5000, 8),
       "footer offset 5000 outside"},
      {"a footer longer than libcdio reads", std::string(6000, '\0') + "NER5" + bigEndian(100, 8),
       "footer offset 100 outside"},
      {"a chunk that runs past the footer",
       nero(std::string("ETN2") + bigEndian(0xFF4E4552, 4) + end), "runs past the footer"},
      {"no END!", nero(etn2(1)), "no END!"},
      {"no track list", nero(chunk("SINF", bigEndian(1, 4)) + end), "no track list"},
      {"a second track list", nero(etn2(1) + etn2(1) + end), "a second track list"},
      {"a 100th track", nero(etn2(100) + end), "lists 100 tracks"},
      {"an empty CUES list runs libcdio's loop away", nero(chunk("CUES", "") + end),
       "lists 0 tracks"},
      {"a CUEX list of an odd length", nero(chunk("CUEX", cueEntries(5)) + end),
       "wrong size or mode"},
      {"an ETN2 entry cut short", nero(chunk("ETN2", std::string(31, '\0')) + end),
       "wrong size or mode"},
      {"an unknown track mode", nero(etn2(1, 9) + end), "wrong size or mode"},
      {"a DAO header without its track entries",
       nero(etn2(2) + chunk("DAOX", daoHeader + std::string(42, '\0')) + end),
       "too short for its tracks"},
      {"a DAO header before the list still has an entry",
       nero(chunk("DAOI", daoHeader) + etn2(1) + end), "too short for its tracks"},
      {"a session count of the wrong size", nero(etn2(1) + chunk("SINF", "") + end),
       "not 4 bytes long"},
      {"CD-TEXT", nero(etn2(1) + chunk("CDTX", std::string(18, '\0')) + end), "CDTX"},
      {"a trailer inside the footer", nero(etn2(1) + chunk("NER5", std::string(8, '\0')) + end),
       "NER5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The check sees the last 4 kB, or the whole of a shorter image.
    const std::string_view tail =
        std::string_view(c.text).substr(c.text.size() - std::min<std::size_t>(c.text.size(), 4096));
    const std::optional<std::string> problem = neroImageProblem(tail, c.text.size());
    if (c.problem.empty()) {
      EXPECT_FALSE(problem) << *problem;
    } else {
      ASSERT_TRUE(problem) << "passed";
      EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
    }
  }
}

}  // namespace
}  // namespace vantro::cd
