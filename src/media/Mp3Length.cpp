/*
 * Opens a decoder just long enough to ask its length; a failed open becomes nullopt.
 */
#include "media/Mp3Length.h"

#include "media/Mp3Decoder.h"

namespace vantro::media {

std::optional<double> readMp3Duration(const std::filesystem::path& file) {
  const std::unique_ptr<Mp3Decoder> decoder = Mp3Decoder::open(file);
  if (!decoder) return std::nullopt;
  return decoder->seconds();
}

}  // namespace vantro::media
