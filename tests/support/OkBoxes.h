// Message boxes nobody is there to answer: every box reads as if OK had been pressed.
#pragma once

#include <string>

#include "platform/MessageBoxes.h"

namespace vantro::testing_support {

class OkBoxes : public platform::MessageBoxes {
 public:
  platform::MessageBoxAnswer show(const std::string&, const std::string&,
                                  platform::MessageBoxButtons, platform::MessageBoxIcon) override {
    return platform::MessageBoxAnswer::Ok;
  }
};

}  // namespace vantro::testing_support
