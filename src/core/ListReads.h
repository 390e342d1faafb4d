// The turns of the bot window's stored lists (notes, trigger words, immune names). Reading a list
// file into its list lets pending events run after each entry, so other commands run while a list
// is only half read. A command on a list waits until no read of that list is going on, and runs
// then: a save never writes half a list, a second read never runs into the first and doubles it,
// and every command answers about the whole list, as if it had been typed after the read.
//
// Work that waited runs from the loop in the order it came, as lines typed one after another
// would: each piece once the one before it has finished, or kHandOnAfter seconds after that one
// started, so a long scroll does not hold the rest back; a piece that starts another read of the
// list holds them back until that read is over.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>

#include "platform/Controls.h"
#include "platform/EventLoop.h"
#include "platform/OwnedWork.h"

namespace vantro::core {

class ListReads {
 public:
  static constexpr double kHandOnAfter = 1.0;

  explicit ListReads(platform::EventLoop& loop) : work_(loop) {}
  ListReads(const ListReads&) = delete;
  ListReads& operator=(const ListReads&) = delete;

  // Runs `work` now, unless `list` is being read or earlier work still waits for it: then `work`
  // waits too, and runs after it once the list is no longer being read.
  void whenNotRead(const platform::ListBox& list, platform::EventLoop::Task work);

  // Runs `work` with `list` held as being read until it returns: a command that reads the list's
  // file keeps the list until it has answered, so what waits sees the list it left.
  void asRead(const platform::ListBox& list, const std::function<void()>& work);

  // Clears the list, then appends the fields of its file (core/ListFile.h) one by one, letting
  // pending events run before each; the list is held as being read meanwhile. False when the
  // file is missing or cannot be read: the list is left empty then.
  bool load(platform::ListBox& list, const std::filesystem::path& file);

  bool beingRead(const platform::ListBox& list) const;

 private:
  struct Turns {
    int reads = 0;  // reads going on (a command's hold and its own load count twice)
    std::deque<platform::EventLoop::Task> waiting;
    bool nextPosted = false;
  };
  class Hold;

  Turns& turnsOf(const platform::ListBox& list) { return turns_[&list]; }
  void postNext(const platform::ListBox& list, Turns& turns);
  void runNext(const platform::ListBox& list);

  std::map<const platform::ListBox*, Turns> turns_;
  platform::OwnedWork work_;
};

}  // namespace vantro::core
