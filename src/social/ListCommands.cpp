#include "social/ListCommands.h"

#include <utility>

namespace vantro::social {

void bindListCommand(core::Bot& bot, std::string_view word, const platform::ListBox& list,
                     ListUse use, core::CommandHandler handler) {
  bot.table2.bind(word,
                  [&bot, &list, use, handler = std::move(handler)](const core::CommandLine& line) {
                    // The line is kept: a command that waits runs after this handler has returned.
                    bot.listReads.whenNotRead(list, [&bot, &list, use, handler, line] {
                      if (use == ListUse::ReadsFile) {
                        bot.listReads.asRead(list, [&] { handler(line); });
                      } else {
                        handler(line);
                      }
                    });
                  });
}

}  // namespace vantro::social
