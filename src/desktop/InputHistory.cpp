#include "desktop/InputHistory.h"

namespace vantro::desktop {

void InputHistory::setLimit(std::size_t limit) {
  limit_ = limit;
  while (lines_.size() > limit_) lines_.pop_front();
  at_ = lines_.size();
}

void InputHistory::sent(const QString& line) {
  if (!line.isEmpty() && limit_ > 0 && (lines_.empty() || lines_.back() != line)) {
    lines_.push_back(line);
    while (lines_.size() > limit_) lines_.pop_front();
  }
  at_ = lines_.size();
  draft_.clear();
}

QString InputHistory::up(const QString& shown) {
  if (at_ == 0) return shown;
  if (at_ == lines_.size()) draft_ = shown;
  return lines_[--at_];
}

QString InputHistory::down(const QString& shown) {
  if (at_ >= lines_.size()) return shown;
  if (++at_ == lines_.size()) return draft_;
  return lines_[at_];
}

}  // namespace vantro::desktop
