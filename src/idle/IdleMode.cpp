#include "idle/IdleMode.h"

#include "core/ChatOutput.h"
#include "idle/IdleCounters.h"
#include "idle/IdleLines.h"
#include "idle/IdleTotals.h"
#include "idle/IdleTransferLabels.h"
#include "platform/MessageBoxes.h"
#include "platform/Steps.h"

namespace vantro::idle {

namespace {

using core::Bot;
using core::CommandLine;
using platform::runSteps;

// Where the away message starts in ".idle brb": the blank after the word comes with it.
constexpr std::size_t kReasonAt = 6;

}  // namespace

IdleMode::IdleMode(Bot& bot)
    : idle(bot.services.loop, kTickSeconds, [this] { idle_Timer(); }), bot_(bot) {
  // Every 20 seconds while idling: the lines a tick sends must not push the next one later.
  idle.setFixedRate(true);
}

void IdleMode::goIdle(const CommandLine& line) {
  core::Form1& form = bot_.form;
  runSteps([&] { form.Text5.Text = line.argumentFrom(kReasonAt); },
           [&] {
             // Must run before the timer is switched on below, or every start would look like a
             // session already running. Any answer but Yes keeps the counts, and idling goes on
             // either way.
             if (!idle.enabled()) return;
             const auto answer = bot_.services.messageBoxes.show(kRestartQuestion, core::kAppTitle,
                                                                 platform::MessageBoxButtons::YesNo,
                                                                 platform::MessageBoxIcon::None);
             if (answer == platform::MessageBoxAnswer::Yes) ResetIdleCounters(form);
           },
           [&] { idle.setEnabled(true); },
           [&] {
             if (form.Text5.Text.empty()) form.Text5.Text = kNoReason;
           },
           [&] { bot_.reply("idle [on]"); }, [&] { bot_.client.SendChatRaw(CounterLine(form)); });
}

// The counters are reported before they are cleared, so the room sees the length of the session
// that ended.
void IdleMode::stopIdling() {
  core::Form1& form = bot_.form;
  runSteps([&] { idle.setEnabled(false); }, [&] { bot_.reply("idle [off]"); },
           [&] { bot_.reply(CounterLine(form)); }, [&] { ResetIdleCounters(form); });
}

// The reason box is left alone, so it still has a say in the row. With stats 1 and timer 0, reason
// 1 gives the away and upload lines, while reason 0 gives the away line with the file and the
// "idling - " line.
void IdleMode::chooseLines(int stats, int timer, const std::string& reply) {
  runSteps(
      [&] {
        bot_.form.stats.Value = stats;
        bot_.form.timer.Value = timer;
      },
      [&] { bot_.reply(reply); });
}

void IdleMode::bragTotals() {
  // Lives outside the steps because one fills it and a later one sends it.
  std::string totals;
  runSteps([&] { totals = TotalsLine(bot_.settings); }, [&] { bot_.reply("braging idle stats"); },
           [&] { bot_.chat.SendChat(totals); });
}

// Labels are refreshed and the minute is counted before the lines go out, so the lines show this
// tick's values.
void IdleMode::idle_Timer() {
  runSteps([&] { RefreshIdleTransferLabels(bot_); }, [&] { AddIdleMinute(bot_.form); },
           [&] { SendIdleLines(bot_); }, [&] { AddMinuteToTotals(bot_.settings); });
}

// The bound handlers keep a reference to idleMode, which must outlive their use in the table.
void bindIdleCommands(IdleMode& idleMode, Bot& bot) {
  auto& table = bot.table2;
  table.bind("idle", [&idleMode](const CommandLine& line) { idleMode.goIdle(line); });
  table.bind("xidle", [&idleMode](const CommandLine&) { idleMode.stopIdling(); });
  table.bind("time", [&idleMode](const CommandLine&) {
    idleMode.chooseLines(0, 1, "idle time stats [active]");
  });
  table.bind("xtime", [&idleMode](const CommandLine&) {
    idleMode.chooseLines(0, 0, "idle time stats [deactive]");
  });
  table.bind("idlestats", [&idleMode](const CommandLine&) {
    idleMode.chooseLines(1, 0, " idle upload stats [active]");
  });
  table.bind("xidlestats", [&idleMode](const CommandLine&) {
    idleMode.chooseLines(0, 1, "idle upload stats [deactive]");
  });
  table.bind("brgidle", [&idleMode](const CommandLine&) { idleMode.bragTotals(); });
}

}  // namespace vantro::idle
