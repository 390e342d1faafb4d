/*
 * Builds the payloads of a SASL PLAIN sign-in: the credentials are joined around NUL bytes,
 * encoded as one base64 text, then cut into chunks to be sent in order.
 */
#include "irc/SaslPlain.h"

namespace vantro::irc {

std::string base64(std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned value = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
    out += kDigits[(value >> 18) & 63];
    out += kDigits[(value >> 12) & 63];
    out += kDigits[(value >> 6) & 63];
    out += kDigits[value & 63];
  }
  // One or two bytes may remain; the bits they lack count as zero and "=" fills the group of four:
  // "M" gives "TQ==", "Ma" gives "TWE=".
  const std::size_t left = bytes.size() - i;
  if (left > 0) {
    unsigned value = static_cast<unsigned char>(bytes[i]) << 16;
    if (left == 2) value |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kDigits[(value >> 18) & 63];
    out += kDigits[(value >> 12) & 63];
    out += left == 2 ? kDigits[(value >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::vector<std::string> saslPlainChunks(const std::string& account, const std::string& password) {
  constexpr std::size_t kChunk = 400;
  std::string plain = account;
  plain += '\0';
  plain += account;
  plain += '\0';
  plain += password;
  const std::string encoded = base64(plain);
  std::vector<std::string> chunks;
  for (std::size_t at = 0; at < encoded.size(); at += kChunk) {
    chunks.push_back(encoded.substr(at, kChunk));
  }
  // 300 plain bytes encode to 400, so "+" follows the one full chunk; 301 encode to 404, and the
  // short second chunk marks the end itself.
  if (encoded.size() % kChunk == 0) chunks.emplace_back("+");
  return chunks;
}

}  // namespace vantro::irc
