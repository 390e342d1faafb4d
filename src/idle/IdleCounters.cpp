/*
 * Keeps the counters as decimal text and carries them like a clock: at 59 minutes and 23 hours one
 * more tick gives "60", then hour "24", and so ends at 0 minutes, 0 hours and one more day.
 */
#include "idle/IdleCounters.h"

#include "idle/IdleNumbers.h"

namespace vantro::idle {

void AddIdleMinute(core::Form1& form) {
  form.lblmin.Caption = idleCountPlusOne(form.lblmin.Caption);
  if (form.lblmin.Caption == "60") {
    form.lblhr.Caption = idleCountPlusOne(form.lblhr.Caption);
    form.lblmin.Caption = "0";
  }
  // Tested after the minute carry, since that carry is what can bring the hours to "24".
  if (form.lblhr.Caption == "24") {
    form.lblday.Caption = idleCountPlusOne(form.lblday.Caption);
    form.lblhr.Caption = "0";
  }
}

void ResetIdleCounters(core::Form1& form) {
  form.lblday.Caption = "0";
  form.lblhr.Caption = "0";
  form.lblmin.Caption = "0";
}

std::string CounterLine(const core::Form1& form) {
  return form.lblmin.Caption + " /min. " + form.lblhr.Caption + " /hr. " + form.lblday.Caption +
         " /day.";
}

}  // namespace vantro::idle
