// Message boxes in a scenario: nobody clicks, so each box is answered by the scenario's rules
// (the longest matching text prefix wins, the later rule on a tie; no rule: OK or Yes) and shown
// in the transcript with its answer.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/MessageBoxes.h"
#include "scenario/Transcript.h"

namespace vantro::scenario {

class ScenarioMessageBoxes : public platform::MessageBoxes {
 public:
  explicit ScenarioMessageBoxes(Transcript& transcript) : transcript_(transcript) {}

  void addRule(std::string prefix, platform::MessageBoxAnswer answer);
  platform::MessageBoxAnswer show(const std::string& text, const std::string& title,
                                  platform::MessageBoxButtons buttons,
                                  platform::MessageBoxIcon icon) override;

 private:
  Transcript& transcript_;
  std::vector<std::pair<std::string, platform::MessageBoxAnswer>> rules_;
};

}  // namespace vantro::scenario
