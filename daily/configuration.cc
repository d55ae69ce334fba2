#include "daily/configuration.h"

#include <string_view>

#include "platform/file_io.h"
#include "platform/quoting.h"

namespace kalendo {
namespace {

// Takes the next line from `rest`: everything up to LF, without the LF and a
// CR just before it. False when `rest` is empty (no further line).
bool takeLine(std::string_view* rest, std::string* line) {
  if (rest->empty()) return false;
  std::size_t end = rest->find('\n');
  std::size_t next = end == std::string_view::npos ? rest->size() : end + 1;
  if (end == std::string_view::npos)
    end = rest->size();
  else if (end > 0 && (*rest)[end - 1] == '\r')
    --end;
  line->assign(rest->substr(0, end));
  rest->remove_prefix(next);
  return true;
}

}  // namespace

bool parseConfiguration(std::string_view contents,
                        Configuration* configuration) {
  Configuration read;
  if (!takeLine(&contents, &read.screenDirectory) ||
      !takeLine(&contents, &read.outputFile)) {
    return false;
  }
  *configuration = std::move(read);
  return true;
}

std::string formatConfiguration(const Configuration& configuration) {
  return configuration.screenDirectory + "\r\n" + configuration.outputFile +
         "\r\n";
}

bool readConfiguration(const std::string& path, Configuration* configuration,
                       std::string* error) {
  std::string contents;
  if (!readWholeFile(path, &contents, error)) return false;
  if (!parseConfiguration(contents, configuration)) {
    *error = "cannot read " + quoteForMessage(path) +
             ": it holds fewer than two lines";
    return false;
  }
  return true;
}

bool writeConfiguration(const std::string& path,
                        const Configuration& configuration,
                        std::string* error) {
  return replaceFile(path, formatConfiguration(configuration), error);
}

}  // namespace kalendo
