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

bool takeByteOrderMark(std::string_view* text, std::string* reason) {
  constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
  if (text->starts_with(kUtf8Mark)) {
    text->remove_prefix(kUtf8Mark.size());
    return true;
  }
  if (text->starts_with("\xFF\xFE") || text->starts_with("\xFE\xFF")) {
    *reason =
        "it is saved as UTF-16 (Notepad's \"Unicode\"); save it as UTF-8 or "
        "ANSI";
    return false;
  }
  return true;
}

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::string_view line; takeLine(&text, &line);) lines.push_back(line);
  return lines;
}

}  // namespace kalendo
