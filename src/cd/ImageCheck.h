// The checks a disc image passes before libcdio reads it. libcdio's image readers trust the file:
// a cue sheet or toc file with no track, or with a hundredth, writes outside their track table;
// a toc entry before its first track writes before it; a Nero footer's chunk lengths are followed
// wherever they point. So a file goes to libcdio only in the plain shape each check allows (the
// words libcdio reads, each where it belongs, 1 to 99 tracks, and for Nero images a footer whose
// every chunk lies inside it and holds what libcdio reads from it). Each check returns what is
// wrong in words, or nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantro::cd {

// The longest sheet (cue or toc) checked; a real one is a few kilobytes.
inline constexpr std::size_t kMaxSheetBytes = 256 * 1024;
// The longest Nero footer libcdio reads, the trailer included.
inline constexpr std::size_t kMaxNeroFooterBytes = 4096;

std::optional<std::string> cueSheetProblem(std::string_view text);
// `dataFiles`, when given, receives the data file each track names, as written.
std::optional<std::string> tocFileProblem(std::string_view text,
                                          std::vector<std::string>* dataFiles = nullptr);
// `tail`: the last bytes of the image, kMaxNeroFooterBytes of them or the whole file when it is
// shorter; `fileSize`: the size of the whole image.
std::optional<std::string> neroImageProblem(std::string_view tail, std::uint64_t fileSize);

}  // namespace vantro::cd
