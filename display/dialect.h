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
  kAtCodes,  // @XY@ colours, @CLS@, @PAUSE@: kalendo's classic output
};

struct DialectName {
  std::string_view name;
  Dialect dialect;
};

// Every dialect, in the order in which messages and manuals list them.
inline constexpr std::array<DialectName, 1> kDialectNames = {{
    {"at-codes", Dialect::kAtCodes},
}};

// The dialect called `name` (exactly, lower case), if there is one.
std::optional<Dialect> findDialect(std::string_view name);

// The name of `dialect`.
std::string_view dialectName(Dialect dialect);

// "at-codes, pcboard, ..., plain": the names for a message.
std::string dialectNameList();

}  // namespace kalendo

#endif  // KALENDO_DISPLAY_DIALECT_H_
