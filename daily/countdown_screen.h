// The outcome on a date without an occasion screen: a boxed countdown to the
// next major holiday, shown on the console and written to the display file
// with the board's display codes.
#ifndef KALENDO_DAILY_COUNTDOWN_SCREEN_H_
#define KALENDO_DAILY_COUNTDOWN_SCREEN_H_

#include <array>
#include <string>
#include <string_view>

#include "calendar/calendar_date.h"
#include "daily/configuration.h"
#include "display/dialect.h"
#include "display/html_page.h"
#include "display/screen.h"

namespace kalendo {

class Console;

// The box's first line, centred in its 39 columns.
inline constexpr std::string_view kCountdownBanner =
    "      KALENDO - Holiday Countdown      ";

// "      There are only N days until", or the tomorrow text when N is 1.
std::string countdownLine(int days);

// The ten rows of the console panel, rows 4 to 13, each 41 code page 437
// characters.
std::array<std::string, 10> countdownPanel(const Countdown& countdown);

// The 17-line display screen: cleared first, the box in colour from line 4,
// a pause at the end.
Screen countdownScreen(const Countdown& countdown);

// The screen as an at-codes display file, code page 437 with CR LF line ends.
std::string countdownFile(const Countdown& countdown);

// Clears the console, draws the panel at column 19 in bright white on light
// blue, shows "Writing Output File", replaces the display file with the
// screen in `dialect` and then shows "Done!" (showWriteResult). False, with
// the reason in `error`, when the screen cannot be written in the dialect
// (before anything is shown) or the file cannot be written ("Failed!" in
// place of "Done!"); the display file is then as it was. `page` gives the
// html dialect's language and title.
bool showCountdown(const Countdown& countdown,
                   const Configuration& configuration, Dialect dialect,
                   Console& console, std::string* error,
                   const PageDetails& page = {});

}  // namespace kalendo

#endif  // KALENDO_DAILY_COUNTDOWN_SCREEN_H_
