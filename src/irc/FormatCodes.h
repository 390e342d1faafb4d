// The control characters IRC clients format text with, for the readers and writers of it.
#pragma once

namespace vantro::irc::codes {

inline constexpr char kBold = '\x02';
inline constexpr char kColour = '\x03';
inline constexpr char kHexColour = '\x04';
inline constexpr char kReset = '\x0f';
inline constexpr char kMonospace = '\x11';
inline constexpr char kReverse = '\x16';
inline constexpr char kItalic = '\x1d';
inline constexpr char kStrike = '\x1e';
inline constexpr char kUnderline = '\x1f';

}  // namespace vantro::irc::codes
