// The file-transfer monitor: `upchat` keeps the client's transfer window out of the way while a
// file uploads (its timer hides and minimises the window every ten seconds) and `xupchat` brings
// it back; `stats` reports an upload's progress and `stat` a download's, read from the client's
// transfer windows.
#pragma once

#include <array>

#include "client/TransferTexts.h"
#include "core/Bot.h"
#include "platform/EventLoop.h"

namespace vantro::clientcommands {

// How `stats` rewords the transfer window's three texts.
inline constexpr std::array<client::Rewording, 1> kStatsFileRewording = {
    {{"Now Uploading ", "file:"}}};
inline constexpr std::array<client::Rewording, 3> kStatsPercentRewording = {
    {{"File Transfer - ", "pr: "}, {"%", ""}, {"File Transfer", "pr: n/a"}}};
inline constexpr std::array<client::Rewording, 6> kStatsTimeRewording = {
    {{"About", "mn:"},
     {"minutes", ""},
     {"Calculating Transfer Time", "mn: n/a"},
     {"Less than a ", "mn: n/a"},
     {"minute", ""},
     {"remaining.", ""}}};
inline constexpr client::TransferRewordings kStatsRewordings{
    kStatsFileRewording, kStatsPercentRewording, kStatsTimeRewording};

class TransferMonitor {
 public:
  static constexpr double kTickSeconds = 10.0;

  explicit TransferMonitor(core::Bot& bot);
  TransferMonitor(const TransferMonitor&) = delete;
  TransferMonitor& operator=(const TransferMonitor&) = delete;

  platform::Timer upchat;  // hides and minimises the client's transfer window

  void startHiding();
  void stopHiding();
  void reportUpload();
  void reportDownload();

 private:
  void upchat_Timer();

  core::Bot& bot_;
};

void bindTransferCommands(TransferMonitor& monitor, core::Bot& bot);

}  // namespace vantro::clientcommands
