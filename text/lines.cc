#include "text/lines.h"

namespace kalendo {

bool takeLine(std::string_view* rest, std::string_view* line) {
  if (rest->empty()) return false;
  const std::size_t end = rest->find('\n');
  *line = rest->substr(0, end);
  rest->remove_prefix(end == std::string_view::npos ? rest->size() : end + 1);
  if (line->ends_with('\r')) line->remove_suffix(1);
  return true;
}

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::string_view line; takeLine(&text, &line);) lines.push_back(line);
  return lines;
}

}  // namespace kalendo
