#include "QtApplication.h"

#include <gtest/gtest.h>

#include <memory>

namespace vantro::testutil {

namespace {

std::unique_ptr<QApplication>& application() {
  static std::unique_ptr<QApplication> made;
  return made;
}

class QtApplicationEnvironment : public ::testing::Environment {
 public:
  void TearDown() override { application().reset(); }
};

[[maybe_unused]] const auto* const environment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace

QApplication& qtApplication() {
  static int argc = 1;
  static char name[] = "vantro-qt-tests";
  static char* argv[] = {name, nullptr};
  if (!application()) application() = std::make_unique<QApplication>(argc, argv);
  return *application();
}

}  // namespace vantro::testutil
