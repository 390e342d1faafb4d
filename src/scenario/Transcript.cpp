#include "scenario/Transcript.h"

#include <algorithm>
#include <cstdio>

#include "sim/QuotedText.h"

namespace vantro::scenario {

Transcript::Transcript(platform::EventLoop& loop, std::ostream& out,
                       std::vector<std::pair<std::string, std::string>> pathNames)
    : loop_(loop), out_(out), pathNames_(std::move(pathNames)) {
  // Longer folders first, so a folder inside another is named by the closer name.
  std::sort(pathNames_.begin(), pathNames_.end(),
            [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
}

void Transcript::roomLine(const std::string& name, const std::string& text) {
  roomLines_.push_back(name + ": " + text);
  print(roomLines_.back());
  checkSilence("room line " + sim::quotedWord(roomLines_.back()));
}

void Transcript::event(const std::string& text) {
  events_.push_back(text);
  print("# " + text);
  checkSilence("event " + sim::quotedWord(text));
}

void Transcript::expectSilenceUntil(double until,
                                    std::function<void(const std::string& what)> broken) {
  // A line inside the shorter silence is inside the longer one too: the longer one is kept.
  if (silence_ && silence_->until >= until) return;
  silence_ = Silence{until, std::move(broken)};
}

void Transcript::checkSilence(const std::string& what) {
  if (!silence_) return;
  if (loop_.now() >= silence_->until) {
    silence_.reset();
    return;
  }
  // Reported once: whatever the report does may show more.
  const auto broken = std::move(silence_->broken);
  silence_.reset();
  broken(what);
}

std::string Transcript::withPathNames(std::string text) const {
  for (const auto& [path, name] : pathNames_) {
    if (path.empty()) continue;
    for (std::size_t at = text.find(path); at != std::string::npos;
         at = text.find(path, at + name.size())) {
      text.replace(at, path.size(), name);
    }
  }
  return text;
}

bool Transcript::take(const std::vector<std::string>& lines, std::size_t& cursor,
                      const std::string& wanted) {
  for (std::size_t i = cursor; i < lines.size(); ++i) {
    if (lines[i] == wanted) {
      cursor = i + 1;
      return true;
    }
  }
  return false;
}

void Transcript::print(const std::string& body) {
  char time[32];
  std::snprintf(time, sizeof time, "%.3f", loop_.now());
  out_ << time << ' ' << withPathNames(body) << '\n' << std::flush;
}

}  // namespace vantro::scenario
