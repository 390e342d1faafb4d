#include "core/RoomNameMatcher.h"

#include "platform/CaseFolding.h"

namespace vantro::core {

RoomNameMatcher::RoomNameMatcher(core::Bot& bot)
    : Timer8(
          bot.services.loop, kTickSeconds, [this] { Timer8_Timer(); }, true),
      Timer7(
          bot.services.loop, kTickSeconds, [this] { Timer7_Timer(); }, true),
      bot_(bot) {}

void RoomNameMatcher::lookFor(const std::string& partial) {
  bot_.form.Text1.Text = partial;
  Timer8_Timer();
  Timer7_Timer();
  stillLooks_ = 0;
  setInterval(kTickSeconds);
}

void RoomNameMatcher::Timer8_Timer() {
  // Filled aside and put in place at once: the room lookup lets events run, and the other timer
  // must not find the list half filled.
  platform::ListBox people;
  bot_.client.CopyRoomMembers(people);
  const bool changed = people.items() != bot_.form.List9.items();
  bot_.form.List9 = std::move(people);
  noteLook(changed);
}

void RoomNameMatcher::Timer7_Timer() {
  const std::string found = bot_.form.Text2.Text;
  const platform::LowerCaseSearch search(bot_.form.Text1.Text);
  // The last entry holding the partial name wins; with none, the found name stays.
  for (const std::string& person : bot_.form.List9.items()) {
    if (search.foundIn(person)) bot_.form.Text2.Text = person;
  }
  noteLook(bot_.form.Text2.Text != found);
}

void RoomNameMatcher::noteLook(bool changed) {
  // Each tick is two looks, one by each timer.
  constexpr int kStillLooksBeforeRest = 2 * kStillTicksBeforeRest;
  if (changed) {
    stillLooks_ = 0;
    if (resting()) setInterval(kTickSeconds);
  } else if (stillLooks_ < kStillLooksBeforeRest && ++stillLooks_ == kStillLooksBeforeRest) {
    setInterval(kRestingTickSeconds);
  }
}

void RoomNameMatcher::setInterval(double seconds) {
  Timer8.setInterval(seconds);
  Timer7.setInterval(seconds);
}

}  // namespace vantro::core
