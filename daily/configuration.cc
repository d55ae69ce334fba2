#include "daily/configuration.h"

#include <string_view>

#include "daily/file_io.h"

namespace kalendo {
namespace {

// Takes the next line from `rest`: everything up to LF, without the LF and a
// CR just before it. False when `rest` is empty (no further line).
bool takeLine(std::string_view* rest, std::string* line) {
  if (rest->empty()) return false;
  std::size_t end = rest->find('\n');
  std::size_t next = end == std::string_view::npos ? rest->size() : end + 1;
  if (end == std::string_view::npos) end = rest->size();
  else if (end > 0 && (*rest)[end - 1] == '\r') --end;
  line->assign(rest->substr(0, end));
  rest->remove_prefix(next);
  return true;
}

}  // namespace

bool readConfiguration(const std::string& path, Configuration* configuration,
                       std::string* error) {
  std::string contents;
  if (!readWholeFile(path, &contents, error)) return false;
  std::string_view rest = contents;
  Configuration read;
  if (!takeLine(&rest, &read.screenDirectory) ||
      !takeLine(&rest, &read.outputFile)) {
    *error = "cannot read \"" + path + "\": it holds fewer than two lines";
    return false;
  }
  *configuration = std::move(read);
  return true;
}

bool writeConfiguration(const std::string& path,
                        const Configuration& configuration, std::string* error) {
  return replaceFile(path,
                     configuration.screenDirectory + "\r\n" +
                         configuration.outputFile + "\r\n",
                     error);
}

}  // namespace kalendo
