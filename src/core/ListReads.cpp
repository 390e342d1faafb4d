#include "core/ListReads.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/ListFile.h"

namespace vantro::core {

// Holds a list as being read for its own lifetime, also when the read fails on the way.
class ListReads::Hold {
 public:
  Hold(ListReads& reads, const platform::ListBox& list)
      : reads_(reads), list_(list), turns_(reads.turnsOf(list)) {
    ++turns_.reads;
  }
  ~Hold() {
    if (--turns_.reads == 0 && !turns_.waiting.empty()) reads_.postNext(list_, turns_);
  }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

 private:
  ListReads& reads_;
  const platform::ListBox& list_;
  Turns& turns_;
};

namespace {

// Runs its callable when it goes, however the work it guards ends.
class HandOnAtEnd {
 public:
  explicit HandOnAtEnd(std::function<void()> handOn) : handOn_(std::move(handOn)) {}
  ~HandOnAtEnd() { handOn_(); }
  HandOnAtEnd(const HandOnAtEnd&) = delete;
  HandOnAtEnd& operator=(const HandOnAtEnd&) = delete;

 private:
  std::function<void()> handOn_;
};

}  // namespace

void ListReads::whenNotRead(const platform::ListBox& list, platform::EventLoop::Task work) {
  Turns& turns = turnsOf(list);
  // Earlier work that waits goes first, also once the read is over.
  if (turns.reads > 0 || !turns.waiting.empty()) {
    turns.waiting.push_back(std::move(work));
    return;
  }
  work();
}

void ListReads::asRead(const platform::ListBox& list, const std::function<void()>& work) {
  const Hold hold(*this, list);
  work();
}

bool ListReads::load(platform::ListBox& list, const std::filesystem::path& file) {
  const Hold hold(*this, list);
  list.Clear();
  std::optional<std::vector<std::string>> stored = readListFile(file);
  if (!stored) return false;
  list.reserve(stored->size());
  for (std::string& entry : *stored) {
    work_.loop().pumpEvents();
    list.AddItem(std::move(entry));
  }
  return true;
}

bool ListReads::beingRead(const platform::ListBox& list) const {
  const auto found = turns_.find(&list);
  return found != turns_.end() && found->second.reads > 0;
}

void ListReads::postNext(const platform::ListBox& list, Turns& turns) {
  if (turns.nextPosted) return;
  turns.nextPosted = true;
  work_.post([this, &list] { runNext(list); });
}

void ListReads::runNext(const platform::ListBox& list) {
  Turns& turns = turnsOf(list);
  turns.nextPosted = false;
  // A read started meanwhile posts again when it ends.
  if (turns.reads > 0 || turns.waiting.empty()) return;
  platform::EventLoop::Task next = std::move(turns.waiting.front());
  turns.waiting.pop_front();
  // The one after it starts when this one has finished, or once it has run for a while (a
  // scroll, a command waiting for the client), whichever comes first.
  auto handedOn = std::make_shared<bool>(false);
  auto handOn = [this, &list, handedOn] {
    if (std::exchange(*handedOn, true)) return;
    Turns& now = turnsOf(list);
    if (!now.waiting.empty()) postNext(list, now);
  };
  if (!turns.waiting.empty()) work_.postDelayed(kHandOnAfter, handOn);
  const HandOnAtEnd atEnd{handOn};
  next();
}

}  // namespace vantro::core
