/*
 * Replies with a list's entries one at a time, reading each only when its turn comes, after the
 * pause before it.
 */
#include "social/ListScroll.h"

#include <string>

#include "platform/Steps.h"

namespace vantro::social {

void scrollList(core::Bot& bot, const platform::ListBox& list, int count) {
  for (int i = 0; i < count; ++i) {
    platform::runSteps([&] { bot.reply(list.List(i) + " [" + std::to_string(i) + " ]"); },
                       [&] { bot.chat.WaitSeconds(kListScrollPause); });
  }
}

}  // namespace vantro::social
