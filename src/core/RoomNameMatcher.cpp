#include "core/RoomNameMatcher.h"

#include <utility>

#include "platform/CaseFolding.h"

namespace vantro::core {

RoomNameMatcher::RoomNameMatcher(core::Bot& bot)
    : Timer8(
          bot.services.loop, kTickSeconds, [this] { Timer8_Timer(); }, true),
      Timer7(
          bot.services.loop, kTickSeconds, [this] { Timer7_Timer(); }, true),
      bot_(bot) {}

void RoomNameMatcher::Timer8_Timer() {
  bot_.client.lookAtRoomPeople(look_);
  if (looked_ && look_ == lastLook_) return;
  platform::ListBox people;
  people.reserve(look_.entries.size());
  // The user is left out, as when the room's members are copied for a command.
  for (const std::string& name : look_.entries) {
    if (name != look_.ownName) people.AddItem(name);
  }
  bot_.form.List9 = std::move(people);
  std::swap(lastLook_, look_);
  looked_ = true;
  ++peopleRead_;
}

void RoomNameMatcher::Timer7_Timer() {
  Form1& form = bot_.form;
  // The same people, partial name and found name can only give the same result.
  if (matched_ && matchedPeople_ == peopleRead_ && form.Text1.Text == matchedPartial_ &&
      form.Text2.Text == leftFound_) {
    return;
  }
  const platform::LowerCaseSearch search(form.Text1.Text);
  // The last entry holding the partial name wins; with none, the found name stays.
  for (const std::string& person : form.List9.items()) {
    if (search.foundIn(person)) form.Text2.Text = person;
  }
  matched_ = true;
  matchedPeople_ = peopleRead_;
  matchedPartial_ = form.Text1.Text;
  leftFound_ = form.Text2.Text;
}

}  // namespace vantro::core
