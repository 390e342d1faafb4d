// Reads the playing length of an MP3 file, and says whether the file can be played at all. It
// opens the file with the real player's own decoder set-up (Mp3Decoder), so a file plays exactly
// when its length can be read, and the length is what that decoder outputs. It reads the frame
// headers, not the audio, and keeps no state between calls, so any thread may call it at any time.
#pragma once

#include <filesystem>
#include <optional>

namespace vantro::media {

// The length in seconds of a playable MP3 file: the samples the decoder outputs for it over its
// rate (gapless information of an Info frame honoured; tags before and after skipped; damage the
// decoder gets past accepted). nullopt when the file cannot be played: missing, empty path,
// unreadable, not a regular file, or no frame of it decodes.
std::optional<double> readMp3Duration(const std::filesystem::path& file);

}  // namespace vantro::media
