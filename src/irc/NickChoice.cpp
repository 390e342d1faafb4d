#include "irc/NickChoice.h"

#include <algorithm>

#include "platform/Text.h"

namespace vantro::irc {

namespace {

bool isNickSpecial(char c) {
  return std::string_view("[]\\`_^{|}-").find(c) != std::string_view::npos;
}

bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The tail that makes variant `n` (1, 2, ...) of a nick.
std::string tailFor(int n) {
  return n == 1 ? "_" : std::to_string(n - 1);
}

}  // namespace

std::string cleanNick(std::string_view nick) {
  std::string out;
  for (char c : nick) {
    if (!isLetter(c) && !isDigit(c) && !isNickSpecial(c)) continue;
    if (out.empty() && (isDigit(c) || c == '-')) continue;
    out += c;
  }
  return out.empty() ? std::string(NickChoice::kFallback) : out;
}

std::string userNameFor(std::string_view nick) {
  std::string out;
  for (char c : nick) {
    if (out.size() == NickChoice::kShortest) break;
    const char lower = isLetter(c) ? static_cast<char>(c | 0x20) : c;
    if (isLetter(lower) || (!out.empty() && isDigit(lower))) out += lower;
  }
  return out.empty() ? std::string(NickChoice::kFallback) : out;
}

NickChoice::NickChoice(std::string wanted, int most)
    : wanted_(std::move(wanted)), most_(std::max(most, 1)) {}

const std::string& NickChoice::start() {
  base_ = wanted_;
  refusals_ = 0;
  variant_ = 0;
  cleaned_ = shortened_ = fellBack_ = held_ = false;
  longestTaken_ = 0;
  tried_.clear();
  current_ = fit(base_, "");
  tried_.insert(platform::toLowerAscii(current_));
  return current_;
}

void NickChoice::setLength(std::size_t length) {
  length_ = length;
}

std::string NickChoice::fit(std::string base, std::string_view tail) const {
  if (length_ > 0) {
    const std::size_t room = length_ > tail.size() ? length_ - tail.size() : 0;
    if (base.size() > room) base.resize(room);
  }
  return base + std::string(tail);
}

std::optional<std::string> NickChoice::nextUntried() {
  // Every variant is tried once; a bounded number of them, so this ends.
  for (int n = 0; n <= most_ + 1; ++n) {
    const std::string nick = fit(base_, variant_ == 0 ? "" : tailFor(variant_));
    if (tried_.insert(platform::toLowerAscii(nick)).second) {
      current_ = nick;
      return current_;
    }
    ++variant_;
  }
  return std::nullopt;
}

std::optional<std::string> NickChoice::untriedBase() {
  const std::string nick = fit(base_, "");
  if (!tried_.insert(platform::toLowerAscii(nick)).second) return std::nullopt;
  current_ = nick;
  return current_;
}

std::optional<std::string> NickChoice::refused(std::string_view code, std::string_view named) {
  ++refusals_;
  // A server that cuts long nicks names the nick as it cut it.
  if (!named.empty() && named.size() < current_.size() &&
      platform::toLowerAscii(std::string(current_.substr(0, named.size()))) ==
          platform::toLowerAscii(std::string(named))) {
    length_ = named.size();
  }
  if (refusals_ >= most_) return std::nullopt;
  if (code == "432") {
    // A variant longer than a nick the server called taken (so well formed) is too long: the
    // server's length lies between them.
    if (longestTaken_ > 0 && current_.size() > longestTaken_ &&
        (length_ == 0 || length_ > longestTaken_)) {
      length_ = longestTaken_;
      return nextUntried();
    }
    // Erroneous: first the characters every server takes, then the shortest length, then a
    // name of the program's own.
    variant_ = 0;
    if (!cleaned_) {
      cleaned_ = true;
      base_ = cleanNick(base_);
      if (const std::optional<std::string> next = untriedBase()) return next;
    }
    if (!shortened_ && (length_ == 0 || length_ > kShortest) && current_.size() > kShortest) {
      shortened_ = true;
      length_ = kShortest;
      if (const std::optional<std::string> next = untriedBase()) return next;
    }
    if (!fellBack_) {
      fellBack_ = true;
      base_ = std::string(kFallback);
      return nextUntried();
    }
    return std::nullopt;
  }
  // Taken, colliding or held: the next variant.
  longestTaken_ =
      std::max(longestTaken_, std::min(current_.size(), length_ ? length_ : current_.size()));
  if (variant_ == 0 && !cleaned_ && !fellBack_) held_ = true;
  ++variant_;
  return nextUntried();
}

std::optional<std::string> NickChoice::heldByOthers() const {
  if (!held_) return std::nullopt;
  return fit(wanted_, "");
}

}  // namespace vantro::irc
