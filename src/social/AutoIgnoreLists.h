// The auto-ignore lists. While the watch is on (axon to axoff), a line another member says in
// the room that holds one of the trigger words (List7, kept in Listy.txt) gets that member
// ignored through the client's member window, and the room is told; the user, the host system
// and the immune names (List8, kept in imm.txt) are passed over. The commands load, show, grow
// and shrink both lists; imm takes a partial name and completes it with the room-name matcher,
// through the matcher's controls on Form1 (Text1, Text2, List9).
//
// The trigger words are loaded only by axon. Until a load has read Listy.txt whole (or found
// none), the list in memory is not the stored one, so axoff and retrig then leave the file as it
// is rather than replace the stored words with an empty or partial list. A command typed while
// axon reads Listy.txt, or start-up reads imm.txt, waits for that read (social/ListCommands.h).
#pragma once

#include <string>

#include "core/Bot.h"

namespace vantro::social {

class AutoIgnoreLists {
 public:
  static constexpr double kMatcherPause = 0.6;
  // Before the member is ignored (two waits), then before the room is told.
  static constexpr double kFirstPause = 0.4;
  static constexpr double kSecondPause = 0.5;
  static constexpr double kBeforeAnnouncing = 0.5;

  explicit AutoIgnoreLists(core::Bot& bot);
  AutoIgnoreLists(const AutoIgnoreLists&) = delete;
  AutoIgnoreLists& operator=(const AutoIgnoreLists&) = delete;

  // The watch on every room line while auto-ignore is on.
  void Chat5_ChatMsg(const std::string& screenName, const std::string& text);

  void axon();
  void axoff();
  void xadd(const core::CommandLine& line);
  void xtrig();
  void retrig(const core::CommandLine& line);
  void imm(const core::CommandLine& line);
  void immQuery();
  void reimm(const core::CommandLine& line);

 private:
  void loadTriggerWords();
  void saveTriggerWords();
  void saveImmuneNames();

  core::Bot& bot_;
  // Whether List7 holds the stored trigger words (a load read Listy.txt whole or found none).
  bool holdsStoredWords_ = false;
};

// Binds the eight commands into the second table and the watch to Chat5.
void bindAutoIgnoreCommands(AutoIgnoreLists& lists, core::Bot& bot);

}  // namespace vantro::social
