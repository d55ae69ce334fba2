// The display-code dialects that board hosts read, by the names the operator
// gives them in KALENDO.INI and on kalview's command line.
#ifndef KALENDO_DISPLAY_DIALECT_H_
#define KALENDO_DISPLAY_DIALECT_H_

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kalendo {

enum class Dialect {
  kAtCodes,     // @XY@ colours, @CLS@, @PAUSE@: kalendo's classic output
  kPcboard,     // @X colours, @CLS@, @PAUSE@
  kSynchronet,  // Ctrl-A codes
  kMystic,      // pipe colours, |CL, |PA
  kRenegade,    // pipe colours, %CL, %PA
  kWwiv,        // pipe colours, |[J, |{pausescr}
  kAnsi,        // ESC [ sequences, no pause
  kAnsiUtf8,    // the same, text in UTF-8
  kPlain,       // text alone
  kHtml,        // a web page: the screen in a <pre>, colours as CSS
};

struct DialectName {
  std::string_view name;
  Dialect dialect;
};

// Every dialect, in the order in which messages and manuals list them.
inline constexpr std::array<DialectName, 10> kDialectNames = {{
    {"at-codes", Dialect::kAtCodes},
    {"pcboard", Dialect::kPcboard},
    {"synchronet", Dialect::kSynchronet},
    {"mystic", Dialect::kMystic},
    {"renegade", Dialect::kRenegade},
    {"wwiv", Dialect::kWwiv},
    {"ansi", Dialect::kAnsi},
    {"ansi-utf8", Dialect::kAnsiUtf8},
    {"plain", Dialect::kPlain},
    {"html", Dialect::kHtml},
}};

// The dialect called `name` (exactly, lower case), if there is one.
std::optional<Dialect> findDialect(std::string_view name);

// The name of `dialect`.
std::string_view dialectName(Dialect dialect);

// "at-codes, pcboard, ..., plain": the names for a message.
std::string dialectNameList();

}  // namespace kalendo

#endif  // KALENDO_DISPLAY_DIALECT_H_
