// The drawings the two art macros send, one raw room line each. Every line starts with "." and
// blanks, so the client keeps the drawing's indent.
#pragma once

#include <array>
#include <string_view>

namespace vantro::social {

// macro: a loudspeaker.
extern const std::array<std::string_view, 10> kSpeakerArt;
// macro2: a cassette over a level meter, with two lines of text and the artist's signature.
extern const std::array<std::string_view, 26> kCassetteArt;

}  // namespace vantro::social
