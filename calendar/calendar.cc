#include "calendar/calendar.h"

#include "calendar/countdown_schedule.h"
#include "calendar/screen_table.h"

namespace kalendo {

std::optional<CalendarOutcome> decideOutcome(const CalendarDate& date) {
  if (std::optional<ScreenCode> code = findScreenCode(fixedScreenTable(), date)) {
    return *code;
  }
  if (std::optional<Countdown> countdown =
          findCountdown(fixedCountdownSchedule(), date)) {
    return *countdown;
  }
  return std::nullopt;
}

}  // namespace kalendo
