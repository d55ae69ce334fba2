#include "daily/configuration.h"

#include <string_view>

#include "platform/file_io.h"
#include "platform/quoting.h"
#include "text/lines.h"

namespace kalendo {

std::string occasionScreenPath(std::string_view screenDirectory,
                               ScreenCode code, std::string_view extension) {
  std::string path(screenDirectory);
  path += code;
  path += extension;
  return path;
}

std::vector<std::string> existingOccasionScreens(
    std::string_view screenDirectory, ScreenCode code,
    std::string_view extension) {
  std::vector<std::string> screens;
  std::string path = occasionScreenPath(screenDirectory, code, extension);
  // The first counts unless it is surely missing, so that a path that cannot
  // be looked up is reported when it is copied; a further one counts only
  // when it is surely there, so that such a path is not reported ten times.
  if (!isMissing(path)) screens.push_back(path);
  for (char digit = '1'; digit <= '9'; ++digit) {
    path.back() = digit;
    if (isPresent(path)) screens.push_back(path);
  }
  return screens;
}

bool parseConfiguration(std::string_view contents,
                        Configuration* configuration) {
  std::string_view screenDirectory, outputFile;
  if (!takeLine(&contents, &screenDirectory) ||
      !takeLine(&contents, &outputFile)) {
    return false;
  }
  configuration->screenDirectory = screenDirectory;
  configuration->outputFile = outputFile;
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
