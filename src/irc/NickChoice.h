// The nicks the bot asks for while it signs on. The wanted nick first; when the server refuses it
// as taken (433), colliding (436) or held (437), the wanted nick with its tail replaced ("DJ_",
// "DJ1", "DJ2", ...), always within the server's nick length; when it refuses it as erroneous
// (432), the nick with only the characters every server takes, then within 9 characters (the
// shortest length servers allow), then the program's own name. The server's length is learnt
// from NICKLEN, from a refusal naming the nick cut short, or from a variant one longer than a
// taken nick refused as erroneous. After a bounded number of refusals
// there is no next nick: signing on has failed.
#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace vantro::irc {

class NickChoice {
 public:
  // The nick every server takes when nothing of the wanted one does.
  static constexpr std::string_view kFallback = "vantro";
  // The nick length every server allows.
  static constexpr std::size_t kShortest = 9;

  NickChoice(std::string wanted, int most);

  // The first nick to ask for on a new connection; the count of refusals starts again.
  const std::string& start();
  const std::string& current() const { return current_; }
  // The server refused the nick last asked for with `code` ("432", "433", "436", "437"), naming
  // it `named`; the nick to ask for next, or nullopt when no other is left to try.
  std::optional<std::string> refused(std::string_view code, std::string_view named);
  // The longest nick the server takes (ISUPPORT NICKLEN); 0 for unknown.
  void setLength(std::size_t length);
  std::size_t length() const { return length_; }
  int refusals() const { return refusals_; }
  // The wanted nick as the server would take it, when a refusal said someone holds it: the nick
  // to take back once it is free.
  std::optional<std::string> heldByOthers() const;

 private:
  std::string fit(std::string base, std::string_view tail) const;
  // The next variant not tried yet; the base alone (no variants).
  std::optional<std::string> nextUntried();
  std::optional<std::string> untriedBase();

  std::string wanted_;
  std::string base_;  // what the variants are made from: the wanted nick, cleaned when refused
  int most_;
  std::size_t length_ = 0;
  std::string current_;
  int refusals_ = 0;
  int variant_ = 0;
  std::size_t longestTaken_ = 0;  // the longest nick refused as taken: well formed
  bool cleaned_ = false;
  bool shortened_ = false;
  bool fellBack_ = false;
  bool held_ = false;
  std::set<std::string> tried_;
};

// `nick` with only the characters of a nick that every server takes (letters, digits and
// []\`_^{|}-, not starting with a digit or "-"); the fallback nick when none is left.
std::string cleanNick(std::string_view nick);

// A user name (ident) for USER that every server takes: the nick's letters and digits in lower
// case, starting with a letter, at most 9 of them; the fallback nick when there are none.
std::string userNameFor(std::string_view nick);

}  // namespace vantro::irc
