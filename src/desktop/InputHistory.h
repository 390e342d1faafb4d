// The lines sent from the room window's input box, for Up and Down to bring back, as the terminal's
// input line does: the newest last, a line sent twice in a row kept once, and the line being typed
// kept while the person walks the history and given back below the newest entry.
#pragma once

#include <QString>
#include <cstddef>
#include <deque>

namespace vantro::desktop {

class InputHistory {
 public:
  explicit InputHistory(std::size_t limit) : limit_(limit) {}

  void setLimit(std::size_t limit);
  // A line was sent: it joins the history (when not empty) and the walk starts again from below.
  void sent(const QString& line);
  // The line to show after Up or Down from `shown`, the box's text now; `shown` itself when there
  // is nowhere further to go.
  QString up(const QString& shown);
  QString down(const QString& shown);

 private:
  std::size_t limit_;
  std::deque<QString> lines_;
  // lines_.size() while on the line being typed.
  std::size_t at_ = 0;
  QString draft_;
};

}  // namespace vantro::desktop
