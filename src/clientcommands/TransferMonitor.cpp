#include "clientcommands/TransferMonitor.h"

#include <string>

#include "client/ClientClasses.h"
#include "core/ChatOutput.h"
#include "platform/Steps.h"
#include "platform/WinTypes.h"

namespace vantro::clientcommands {

namespace {

using core::Bot;
using core::CommandLine;
using platform::Flow;
using platform::HWND;
using platform::runSteps;

constexpr const char* kDownloadingPrefix = "Now Downloading ";
// The caption holds the percentage after this.
constexpr std::string_view kCaptionSeparator = " - ";

// The percentage a download window's caption shows: what follows its first " - ", or, in a
// caption without one, everything from its third character on.
std::string captionPercentage(const std::string& caption) {
  const std::size_t separator = caption.find(kCaptionSeparator);
  const std::size_t from =
      separator == std::string::npos ? 2 : separator + kCaptionSeparator.size();
  return from < caption.size() ? caption.substr(from) : std::string();
}

// A raw line is taken by the client some time after its Enter; the next raw line must not be
// typed over it before then. Bounded like a reply.
void waitUntilTaken(Bot& bot) {
  const HWND input = bot.client.childNumber(bot.client.chatRoomNow(), client::kRichTextClass, 2);
  bot.services.loop.waitUntil(bot.services.loop.now() + bot.chat.sendBound(),
                              [&] { return bot.client.ControlText(input).empty(); });
}

}  // namespace

TransferMonitor::TransferMonitor(Bot& bot)
    : upchat(bot.services.loop, kTickSeconds, [this] { upchat_Timer(); }), bot_(bot) {}

void TransferMonitor::upchat_Timer() {
  const HWND transfer = bot_.client.FindTransferWindow();
  if (transfer == 0) return;
  runSteps([&] { bot_.client.ShowClientWindow(transfer, platform::SW_HIDE); },
           [&] { bot_.client.ShowClientWindow(transfer, platform::SW_MINIMIZE); });
}

void TransferMonitor::startHiding() {
  runSteps([&] { upchat.setEnabled(true); }, [&] { bot_.reply("upchat [active]"); });
}

void TransferMonitor::stopHiding() {
  HWND transfer = 0;
  runSteps([&] { upchat.setEnabled(false); },
           [&] {
             transfer = bot_.client.FindTransferWindow();
             return transfer == 0 ? Flow::End : Flow::Next;
           },
           [&] { bot_.client.ShowClientWindow(transfer, platform::SW_HIDE); },
           [&] { bot_.client.ShowClientWindow(transfer, platform::SW_RESTORE); },
           [&] { bot_.reply("upchat [deactive]"); });
}

void TransferMonitor::reportUpload() {
  core::Form1& form = bot_.form;
  client::TransferWindow transfer;
  HWND upload = 0;
  runSteps(
      [&] { transfer = FindTransferLines(bot_.client); },
      [&] { upload = bot_.client.FindUploadWindow(); },
      [&] {
        if (upload != 0) return Flow::Next;
        bot_.client.SendChatRaw(
            core::StyledLine(form, form.Label1.Caption + " your not [uploading]"));
        return Flow::End;
      },
      [&] {
        const client::TransferTexts texts =
            ReadTransferTexts(bot_.client, transfer, kStatsRewordings);
        form.lblfile.Caption = texts.file;
        form.lblper.Caption = texts.percent;
        form.lblmins.Caption = texts.time;
      },
      [&] {
        bot_.client.SendChatRaw(core::StyledLine(form, "idle =[" + form.lblfile.Caption + "]"));
      },
      [&] { waitUntilTaken(bot_); },
      [&] {
        bot_.client.SendChatRaw("   [" + form.lblper.Caption + "]% done [" + form.lblmins.Caption +
                                "] mins remain");
      });
}

void TransferMonitor::reportDownload() {
  core::Form1& form = bot_.form;
  HWND download = 0;
  std::string file;
  std::string percentage;
  std::string timeLeft;
  runSteps(
      [&] {
        download = bot_.client.FindDownloadWindow();
        if (download != 0) return Flow::Next;
        bot_.client.SendChatRaw(
            core::StyledLine(form, form.Label1.Caption + " your not [downloading]"));
        return Flow::End;
      },
      [&] {
        const HWND fileLine = bot_.client.childNumber(download, client::kStaticClass, 1);
        file = core::ReplaceAll(bot_.client.ControlText(fileLine), kDownloadingPrefix, "");
      },
      [&] { percentage = captionPercentage(bot_.client.WindowCaption(download)); },
      [&] {
        const HWND timeLine = bot_.client.childNumber(download, client::kStaticClass, 2);
        timeLeft = core::ReplaceAll(
            core::ReplaceAll(bot_.client.ControlText(timeLine), "About ", ""), " remaining.", "");
      },
      [&] { bot_.reply("file [" + file + "] "); },
      [&] {
        bot_.chat.SendChat("    per% [" + percentage + "] done " + " [" + timeLeft +
                           "] mins remain");
      });
}

void bindTransferCommands(TransferMonitor& monitor, Bot& bot) {
  bot.table2.bind("upchat", [&monitor](const CommandLine&) { monitor.startHiding(); });
  bot.table2.bind("xupchat", [&monitor](const CommandLine&) { monitor.stopHiding(); });
  bot.table2.bind("stats", [&monitor](const CommandLine&) { monitor.reportUpload(); });
  bot.table2.bind("stat", [&monitor](const CommandLine&) { monitor.reportDownload(); });
}

}  // namespace vantro::clientcommands
