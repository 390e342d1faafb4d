// What the world knows of the user's account and of other members, as the client's account
// windows show it: mail counts per box, member directory results, who is signed on and where,
// profiles; and what the user did with it: buddies added, privacy choices saved, instant messages
// sent. Names of members match without regard to case and to blanks, as screen names do.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vantro::sim {

enum class Mailbox { New = 0, Old = 1, Sent = 2 };

class AccountWorld {
 public:
  static constexpr double kDefaultMailboxDelay = 0.3;
  static constexpr int kPrivacyBoxes = 7;

  // --- mail ---
  void setMailCount(Mailbox box, int count) { mail_[static_cast<std::size_t>(box)] = count; }
  int mailCount(Mailbox box) const { return mail_[static_cast<std::size_t>(box)]; }
  // How long the mailbox window takes to open once asked for.
  void setMailboxDelay(double seconds) { mailboxDelay_ = seconds; }
  double mailboxDelay() const { return mailboxDelay_; }

  // --- members ---
  // A directory search for `query` (any case, blanks around it dropped) finds `count` members.
  void setDirectoryResults(const std::string& query, int count);
  // The members a search finds, in the order listed; empty when none.
  std::vector<std::string> searchDirectory(const std::string& query) const;
  // The member is signed on, in `room` ("" for no room).
  void signOnMember(const std::string& name, const std::string& room);
  // The member signed off (a locate text set for them stays).
  void signOffMember(const std::string& name);
  // What the locate window says of a member; nullopt when the member is not signed on.
  std::optional<std::string> locateAnswer(const std::string& name) const;
  // The locate window's answer for a member signed on in `room` ("" for no room).
  static std::string locateText(const std::string& name, const std::string& room);
  // The locate window says exactly `text` of a member (who is then signed on).
  void setLocateText(const std::string& name, const std::string& text);
  void setProfile(const std::string& name, const std::string& text);
  // The member's profile; nullopt when they have none.
  std::optional<std::string> profile(const std::string& name) const;

  // The client shows nothing for this keyword or address (any case), as when the network never
  // answers.
  void setUnanswered(const std::string& keyword);
  bool unanswered(const std::string& keyword) const;

  // --- what the user did ---
  void addBuddy(const std::string& name) { buddies_.push_back(name); }
  const std::vector<std::string>& buddies() const { return buddies_; }
  using PrivacyChoices = std::array<bool, kPrivacyBoxes>;
  void savePrivacy(const PrivacyChoices& choices) { privacy_ = choices; }
  const PrivacyChoices& privacy() const { return privacy_; }
  void sendInstantMessage(const std::string& to, const std::string& text) {
    instantMessages_.emplace_back(to, text);
    if (onInstantMessage) onInstantMessage(to, text);
  }
  // A live network carries the messages sent; the scripted world only records them.
  std::function<void(const std::string& to, const std::string& text)> onInstantMessage;
  const std::vector<std::pair<std::string, std::string>>& instantMessagesSent() const {
    return instantMessages_;
  }
  // A live network brings the user a message (the scripted world's come through its IM client).
  void receiveInstantMessage(const std::string& from, const std::string& text) {
    if (onInstantMessageReceived) onInstantMessageReceived(from, text);
  }
  std::function<void(const std::string& from, const std::string& text)> onInstantMessageReceived;

 private:
  std::array<int, 3> mail_{};
  double mailboxDelay_ = kDefaultMailboxDelay;
  std::map<std::string, int> directory_;            // by member key
  std::map<std::string, std::string> online_;       // member key -> room
  std::map<std::string, std::string> onlineNames_;  // member key -> name as given
  std::map<std::string, std::string> locateTexts_;  // member key -> answer
  std::map<std::string, std::string> profiles_;     // member key -> text
  std::set<std::string> unanswered_;                // folded keywords
  std::vector<std::string> buddies_;
  PrivacyChoices privacy_{};
  std::vector<std::pair<std::string, std::string>> instantMessages_;
};

}  // namespace vantro::sim
