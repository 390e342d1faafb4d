/*
 * Looks the transfer window up afresh on each call and overwrites all three labels in both cases,
 * so figures of a finished transfer do not linger in the idle lines once its window is gone.
 */
#include "idle/IdleTransferLabels.h"

namespace vantro::idle {

void RefreshIdleTransferLabels(core::Bot& bot) {
  core::Form1& form = bot.form;
  const client::TransferWindow transfer = client::FindTransferLines(bot.client);
  if (transfer.window == 0) {
    form.lblfile.Caption = "file [n/a]";
    form.lblper.Caption = "per% [n/a]";
    form.lblmins.Caption = "min [n/a]";
    return;
  }
  const client::TransferTexts texts =
      client::ReadTransferTexts(bot.client, transfer, kIdleRewordings);
  form.lblfile.Caption = texts.file;
  form.lblper.Caption = texts.percent;
  form.lblmins.Caption = texts.time;
}

}  // namespace vantro::idle
