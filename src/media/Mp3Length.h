// Reads the exact playing length of an MP3 file from its frame headers, and says whether the file
// can be played at all: every frame whole and back to back up to the tags at the end. It decodes
// no audio and keeps no state between calls, so any thread may call it at any time.
#pragma once

#include <filesystem>
#include <optional>

namespace vantro::media {

// The exact length in seconds of a playable MP3 file, as the decoder will output it (gapless
// information of an Info frame honoured). ID3v2 tags at the start and ID3v1, APEv2 and Lyrics3v2
// tags at the end are skipped; junk before the first frame is skipped as the decoder skips it.
// nullopt when the file cannot be played: missing, empty path, unreadable, not a regular file,
// not MPEG audio, truncated (the last frame incomplete) or corrupt (garbage or broken frames
// between frames, audio left after the end an Info frame announces).
std::optional<double> readMp3Duration(const std::filesystem::path& file);

}  // namespace vantro::media
