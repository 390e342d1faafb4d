// The idle refresh of the transfer labels: the client's transfer window read with idle mode's own
// wording, or "n/a" texts when there is none.
#pragma once

#include <array>

#include "client/TransferTexts.h"
#include "core/Bot.h"

namespace vantro::idle {

inline constexpr std::array<client::Rewording, 1> kIdleFileRewording = {
    {{"Now Uploading ", "file "}}};
inline constexpr std::array<client::Rewording, 3> kIdlePercentRewording = {
    {{"File Transfer - ", "file "}, {"%", ""}, {"File Transfer", "file[ n/a]"}}};
inline constexpr std::array<client::Rewording, 6> kIdleTimeRewording = {
    {{"About", "mn "},
     {"minutes", ""},
     {"Calculating Transfer Time", "mn [n/a]"},
     {"Less than a ", "mn [n/a]"},
     {"minute", ""},
     {"remaining.", ""}}};
inline constexpr client::TransferRewordings kIdleRewordings{
    kIdleFileRewording, kIdlePercentRewording, kIdleTimeRewording};

// Sets lblfile, lblper and lblmins from the client's transfer window.
void RefreshIdleTransferLabels(core::Bot& bot);

}  // namespace vantro::idle
