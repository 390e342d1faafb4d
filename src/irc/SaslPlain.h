// The SASL PLAIN answer (RFC 4616): "authzid NUL authcid NUL password" in base64, in AUTHENTICATE
// chunks of 400 bytes; an answer that is a whole number of chunks ends with a "+" one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vantro::irc {

std::string base64(std::string_view bytes);
std::vector<std::string> saslPlainChunks(const std::string& account, const std::string& password);

}  // namespace vantro::irc
