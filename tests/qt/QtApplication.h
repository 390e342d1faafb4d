// The one application object the Qt view tests share (views need one; Qt allows one per process).
#pragma once

#include <QApplication>

namespace vantro::testutil {

inline QApplication& qtApplication() {
  static int argc = 1;
  static char name[] = "vantro-qt-tests";
  static char* argv[] = {name, nullptr};
  static QApplication application(argc, argv);
  return application;
}

}  // namespace vantro::testutil
