// The further display files of KALENDO.INI's `output` lines: the day's
// screen in each output's own dialect, beside the display file of
// KALENDO.CFG, so that every kind of caller (and the board's web page) sees
// the same day from one run.
#ifndef KALENDO_DAILY_OUTPUTS_H_
#define KALENDO_DAILY_OUTPUTS_H_

#include <optional>
#include <string>
#include <vector>

#include "daily/configuration.h"
#include "daily/settings.h"
#include "display/dialect.h"
#include "display/html_page.h"
#include "display/screen.h"

namespace kalendo {

class OccasionCalendar;

// What the day gave the display file, for the further outputs to follow.
struct DayScreens {
  // The day's countdown screen: what every output shows on a countdown day,
  // and on an occasion day in an output that cannot show the occasion.
  // Empty only on an occasion day with no countdown target ahead.
  std::optional<Screen> countdown;
  // On an occasion day, the occasion's screen copied over the display file
  // (its code and the screen extension, or one of its numbered screens), and
  // its number: 0 for CODE.EXT, 1 to 9 for the others. Empty otherwise.
  std::string occasionScreen;
  int screenNumber = 0;
  // The web page's language and title.
  PageDetails page;
};

// The web page's details from the settings: the board's language ("en"
// without one) and, as the title, the countdown's banner.
PageDetails boardPageDetails(const Settings& settings);

// Checks the files a run is to write, the display file of `configuration`,
// the outputs of `settings` and its log, before any is written. False, with the
// reason for the first one at fault in `error`, when one is in DOS form on
// a system that does not take it (a drive letter or a backslash, which
// would name one file in the board's folder), or is one file with something
// the run reads: the configuration at `configurationPath`, KALENDO.INI, an
// occasions file of `settings`, the program itself, a screen of the screen
// folder (any name that is the screen prefix, a code of `calendar` and an
// extension, in any case, or another name of such a file), or another of
// the files to write. One file is one file by any name, before it exists
// too (isSameFile, nameInFolder in platform/file_io.h). `logRefused` is
// set when the one at fault is the log, to which nothing may then be added.
bool checkWrittenPaths(const std::string& configurationPath,
                       const Configuration& configuration,
                       const Settings& settings,
                       const OccasionCalendar& calendar, std::string* error,
                       bool* logRefused);

// The reason that writing `path`, named `subject` ("output \"PATH\"") in
// messages, failed with `error`: that its folder does not exist or is not a
// folder when so, since the system's own reason names only the file; else
// `error` itself. Looked at only after a failure, so a run pays nothing.
std::string writeFailure(const std::string& subject, const std::string& path,
                         const std::string& error);

// The extension of the file name at the end of `path`: ".ans" for
// "text/HELLO.ans", empty for "BASEG".
std::string outputExtension(const std::string& path);

// The occasion screen that an output whose path ends in `outputExtension`
// (".ans") takes as it is: the code, the extension, and for a numbered
// screen its digit in place of the extension's last character, matched in
// `screenDirectory` without regard to case. Empty when there is none.
std::string ownExtensionScreen(const std::string& screenDirectory,
                               ScreenCode code, int screenNumber,
                               const std::string& outputExtension);

// The occasion screen at `screenPath`, read in `dialect` and `codePage`
// (readScreen, display/dialect_reader.h); false, with the reason in
// `error`, when it is no readable file, is larger than kScreenReadLimit or
// cannot be read in the dialect.
bool readScreenFile(const std::string& screenPath, Dialect dialect,
                    CodePage codePage, Screen* screen, std::string* error);

// The bytes of the occasion screen at `screenPath`, read in `from`, as a
// display file in `to`; false, with the reason in `error`, when it cannot be
// read or converted.
bool convertScreenFile(const std::string& screenPath, Dialect from, Dialect to,
                       const PageDetails& page, CodePage codePage,
                       std::string* file, std::string* error);

// Empty when the occasion screen at `screenPath`, read in the settings'
// screen dialect, holds no codes of another dialect (findForeignCodes,
// display/foreign_codes.h) or cannot be read; else one line that names the
// screen, the codes and the screen-dialect to set.
std::string foreignCodesNote(const std::string& screenPath,
                             const Settings& settings);

// Writes each of `outputs`, each replaced on its own as the display file is:
// the occasion's screen with the output's own extension when the screen
// folder has one, else the occasion screen of `day` read in the screen
// dialect (screenDialectOf) and written in the output's; on a countdown day,
// and for an output to which the occasion's screen cannot be converted, the
// countdown. Every output is tried. False, with one line per failure appended
// to `errors`, when any could not be written as it should. The path of each
// output written goes to `written`, when given.
bool writeOutputs(const std::vector<OutputSetting>& outputs,
                  const Settings& settings, const Configuration& configuration,
                  ScreenCode code, const DayScreens& day,
                  std::vector<std::string>* errors,
                  std::vector<std::string>* written = nullptr);

}  // namespace kalendo

#endif  // KALENDO_DAILY_OUTPUTS_H_
