// The one application object the Qt view tests share (views need one; Qt allows one per process).
// It is made on first use and destroyed when the tests end, before the process's exit handlers
// take Qt's own globals away.
#pragma once

#include <QApplication>

namespace vantro::testutil {

QApplication& qtApplication();

}  // namespace vantro::testutil
