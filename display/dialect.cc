#include "display/dialect.h"

namespace kalendo {

std::optional<Dialect> findDialect(std::string_view name) {
  for (const DialectName& row : kDialectNames) {
    if (row.name == name) return row.dialect;
  }
  return std::nullopt;
}

std::string_view dialectName(Dialect dialect) {
  for (const DialectName& row : kDialectNames) {
    if (row.dialect == dialect) return row.name;
  }
  return "?";
}

std::string dialectNameList() {
  std::string list;
  for (const DialectName& row : kDialectNames) {
    if (!list.empty()) list += ", ";
    list += row.name;
  }
  return list;
}

}  // namespace kalendo
