/*
 * Holds the table that maps the three check boxes to the lines sent, builds each text from the
 * labels of the bot window, and sends them. Every tick walks the whole table instead of stopping
 * at the first match.
 */
#include "idle/IdleLines.h"

#include "core/ChatOutput.h"
#include "idle/IdleCounters.h"
#include "platform/Steps.h"

namespace vantro::idle {

namespace {

constexpr IdleLine styled(IdleText text) {
  return {text, true};
}
constexpr IdleLine plain(IdleText text) {
  return {text, false};
}

// All three boxes must match exactly, so a value other than 0 or 1 matches no row.
bool holds(const core::Form1& form, const IdleRow& row) {
  return form.stats.Value == row.stats && form.reason.Value == row.reason &&
         form.timer.Value == row.timer;
}

}  // namespace

// The rows cover seven of the eight combinations; with all three boxes at 0 none holds and nothing
// is sent. As no two rows are alike, at most one holds while the boxes stay unchanged.
const std::vector<IdleRow>& idleRows() {
  using enum IdleText;
  static const std::vector<IdleRow> rows = {
      {1, 1, 1, {styled(Counters), styled(Upload), styled(Away)}},
      {0, 1, 1, {styled(Away), plain(Counters)}},
      {1, 0, 1, {styled(Away), plain(Counters), plain(Upload)}},
      {1, 1, 0, {styled(Away), plain(Upload)}},
      {0, 0, 1, {styled(Away), plain(Counters)}},
      {0, 1, 0, {styled(Away)}},
      {1, 0, 0, {styled(AwayWithFile), plain(Idling)}},
  };
  return rows;
}

std::string IdleLineText(const core::Form1& form, IdleText text) {
  switch (text) {
    case IdleText::Counters:
      return CounterLine(form);
    case IdleText::Upload:
      return form.lblfile.Caption + " " + form.lblper.Caption + " " + form.lblmins.Caption;
    case IdleText::Away:
      return form.Label1.Caption + ".idle=" + form.Text5.Text;
    case IdleText::AwayWithFile:
      return form.Label1.Caption + ".idle=" + form.Text5.Text + form.lblfile.Caption;
    case IdleText::Idling:
      return "idling - " + form.lblper.Caption + " " + form.lblmins.Caption;
  }
  return {};
}

void SendIdleLines(core::Bot& bot) {
  for (const IdleRow& row : idleRows()) {
    if (!holds(bot.form, row)) continue;
    for (const IdleLine& line : row.lines) {
      // Each line is a step of its own, so one that fails does not take the rest of its row with
      // it.
      platform::runStep([&] {
        const std::string text = IdleLineText(bot.form, line.text);
        bot.chat.SendChat(line.styled ? core::StyledLine(bot.form, text) : text);
      });
    }
  }
}

}  // namespace vantro::idle
