// The options that every program answers, --help and --version, the
// command line of a program that takes nothing else, and the frame of every
// program's main.
#ifndef KALENDO_PLATFORM_COMMAND_LINE_H_
#define KALENDO_PLATFORM_COMMAND_LINE_H_

#include <optional>
#include <string>
#include <string_view>

namespace kalendo {

enum class StandardOption { kNone, kHelp, kVersion };

// Which standard option `argument` is, spelt exactly: "--help" or
// "--version", or the system's own way of asking for help
// (isSystemHelpOption).
StandardOption standardOption(std::string_view argument);

// True for the spelling of --help that the system's own programs take: "/?"
// on Windows; none on POSIX, where "/?" is a file's name.
bool isSystemHelpOption(std::string_view argument);

// What --version prints: the program's name and the project's version, and
// a line end.
std::string versionText(std::string_view program);

// The command line of a program that takes no arguments but the standard
// options, each standing alone. With --help prints `help` on standard
// output, with --version versionText(program), and gives exit status 0 (1,
// with "PROGRAM: write error: REASON" on standard error, when standard output
// cannot be written); any
// other argument is refused with one line on standard error naming
// `program` and the argument, exit status 2. None, with nothing printed,
// when there are no arguments and the program is to run.
std::optional<int> answerNoArguments(std::string_view program,
                                     std::string_view help, int argc,
                                     char** argv);

// Takes the board's folder, "-C DIR" or "--board DIR" wherever it stands,
// off the command line (argc and argv then hold the other arguments, in
// their order) and makes DIR the working folder, so that KALENDO.CFG,
// KALENDO.INI and every relative path are read there, as if the program
// had started there. Exit status 2, after one line on standard error naming
// `program` and the reason, when the option lacks its folder, is given
// twice, or DIR cannot be entered or listed; then nothing else is done.
std::optional<int> enterBoardFolder(std::string_view program, int* argc,
                                    char** argv);

// Runs `body`, the whole of `program`'s main, and gives its exit status. When
// memory runs out on the way (std::bad_alloc), which would otherwise end the
// program with an abort, the objects on the way are destroyed (a console is
// put back), "PROGRAM: out of memory" goes to standard error and the status
// is 1.
int runMain(std::string_view program, int (*body)(int, char**), int argc,
            char** argv);

}  // namespace kalendo

#endif  // KALENDO_PLATFORM_COMMAND_LINE_H_
