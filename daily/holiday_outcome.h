// The outcome on a date with an occasion screen: the operator's screen for
// the occasion is copied over the display file.
#ifndef KALENDO_DAILY_HOLIDAY_OUTCOME_H_
#define KALENDO_DAILY_HOLIDAY_OUTCOME_H_

#include <string>

#include "calendar/calendar_date.h"
#include "daily/configuration.h"

namespace kalendo {

class Console;

// Shows the three holiday messages in green on black, then copies the
// occasion screen over the display file. The copy is silent: when the screen
// is missing or the display file cannot be replaced nothing is shown and the
// display file keeps its earlier content.
void showHolidayOutcome(ScreenCode code, const Configuration& configuration,
                        Console& console);

}  // namespace kalendo

#endif  // KALENDO_DAILY_HOLIDAY_OUTCOME_H_
