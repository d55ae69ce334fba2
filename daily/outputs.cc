#include "daily/outputs.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "calendar/builtin_lists.h"
#include "calendar/calendar.h"
#include "display/dialect_reader.h"
#include "display/dialect_writer.h"
#include "display/foreign_codes.h"
#include "platform/file_io.h"
#include "platform/quoting.h"

namespace kalendo {
namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  }
  return true;
}

// Where the last folder separator of `path` stands, npos without one.
std::size_t lastSeparator(const std::string& path) {
  for (std::size_t i = path.size(); i > 0; --i) {
    if (isDirectorySeparator(path[i - 1])) return i - 1;
  }
  return std::string::npos;
}

}  // namespace

bool readScreenFile(const std::string& screenPath, Dialect dialect,
                    CodePage codePage, Screen* screen, std::string* error) {
  InputFile input;
  std::string contents;
  if (!input.open(screenPath, InputFile::Accept::kRegularFiles, error) ||
      !input.readRest(&contents, error, kScreenReadLimit)) {
    return false;
  }
  if (contents.size() > kScreenReadLimit) {
    *error = "larger than " + std::to_string(kScreenReadLimit) +
             " bytes, more than a screen to convert";
    return false;
  }
  return readScreen(contents, dialect, screen, error, codePage);
}

bool convertScreenFile(const std::string& screenPath, Dialect from, Dialect to,
                       const PageDetails& page, CodePage codePage,
                       std::string* file, std::string* error) {
  Screen screen;
  return readScreenFile(screenPath, from, codePage, &screen, error) &&
         writeScreen(screen, to, file, error, page, codePage);
}

std::string foreignCodesNote(const std::string& screenPath,
                             const Settings& settings) {
  InputFile input;
  std::string contents;
  std::string error;
  if (!input.open(screenPath, InputFile::Accept::kRegularFiles, &error) ||
      !input.readRest(&contents, &error, kScreenReadLimit) ||
      contents.size() > kScreenReadLimit) {
    return {};
  }
  const Dialect dialect = screenDialectOf(settings);
  const ForeignCodes found =
      findForeignCodesInFile(contents, dialect, settings.codePage);
  if (found.codes.empty()) return {};
  // A few codes are enough to tell the dialect by.
  constexpr std::size_t kCodesShown = 6;
  std::string codes;
  for (std::size_t i = 0; i < found.codes.size() && i < kCodesShown; ++i) {
    codes += (i == 0 ? "" : " ") + found.codes[i];
  }
  if (found.codes.size() > kCodesShown) codes += " ...";
  std::string setting;
  for (std::size_t i = 0; i < found.dialects.size(); ++i) {
    setting += i == 0 ? "" : i + 1 == found.dialects.size() ? " or " : ", ";
    setting += dialectName(found.dialects[i]);
  }
  return "the screen " + quoteForMessage(screenPath) +
         " holds codes that are text in the " +
         std::string(dialectName(dialect)) +
         " dialect it is read in: " + codes +
         "; set screen-dialect = " + setting +
         (found.dialects.size() > 1 ? " (the one it was written in)" : "") +
         " in KALENDO.INI";
}

PageDetails boardPageDetails(const Settings& settings) {
  PageDetails page;
  page.title = settings.banner;
  if (settings.language != nullptr) {
    page.language = std::string(settings.language->code);
  }
  return page;
}

namespace {

// The screen folder and the start of every screen's name in it, from the
// screen directory, which is a prefix: the folder is what comes before its
// last separator ("." without one), the name prefix what follows.
struct ScreenFolder {
  std::string folder;
  std::string namePrefix;
  // The path of the name `name` of the folder.
  std::string pathOf(const std::string& name) const {
    return folder == "." ? name : folder + name;
  }
};

ScreenFolder screenFolderOf(const std::string& screenDirectory) {
  const std::size_t separator = lastSeparator(screenDirectory);
  if (separator == std::string::npos) return {".", screenDirectory};
  return {screenDirectory.substr(0, separator + 1),
          screenDirectory.substr(separator + 1)};
}

char upperAscii(char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

// The code of the occasion that the name `name` in the screen folder is a
// screen of: the name prefix, one of `codes` (sorted), a dot and an
// extension, compared without regard to case (own-extension screens are
// found so, and Windows names are so). Empty when it is none.
std::string screenCodeOf(const std::string& name, const ScreenFolder& screens,
                         const std::vector<ScreenCode>& codes) {
  if (name.size() <= screens.namePrefix.size() ||
      !equalIgnoringCase(
          std::string_view(name).substr(0, screens.namePrefix.size()),
          screens.namePrefix)) {
    return {};
  }
  const std::string_view rest =
      std::string_view(name).substr(screens.namePrefix.size());
  const std::size_t dot = rest.find('.');
  if (dot == 0 || dot == std::string_view::npos || dot + 1 == rest.size()) {
    return {};
  }
  std::string code(rest.substr(0, dot));
  for (char& c : code) c = upperAscii(c);
  return std::binary_search(codes.begin(), codes.end(), ScreenCode(code))
             ? code
             : std::string();
}

// A path that only DOS and Windows read as folders: a drive letter, or a
// backslash between names. Elsewhere it names one file in the board's
// folder, which no operator means.
bool isDosFormOnThisSystem(const std::string& path) {
  if (directorySeparator() == '\\') return false;
  const bool drive = path.size() >= 3 &&
                     ((path[0] >= 'A' && path[0] <= 'Z') ||
                      (path[0] >= 'a' && path[0] <= 'z')) &&
                     path[1] == ':' && (path[2] == '\\' || path[2] == '/');
  return drive || path.find('\\') != std::string::npos;
}

// The path with "/" for each backslash and no drive letter.
std::string slashForm(const std::string& path) {
  std::string form = path;
  if (form.size() >= 2 && form[1] == ':' &&
      ((form[0] >= 'A' && form[0] <= 'Z') ||
       (form[0] >= 'a' && form[0] <= 'z'))) {
    form.erase(0, 2);
  }
  for (char& c : form) {
    if (c == '\\') c = '/';
  }
  return form;
}

// A file the run reads, and how a message names it.
struct ReadFile {
  std::string path;
  std::string named;
};

}  // namespace

bool checkWrittenPaths(const std::string& configurationPath,
                       const Configuration& configuration,
                       const Settings& settings,
                       const OccasionCalendar& calendar, std::string* error,
                       bool* logRefused) {
  std::vector<std::string> written = {configuration.outputFile};
  for (const OutputSetting& output : settings.outputs) {
    written.push_back(output.path);
  }
  // The log is added to, not replaced, but it is written all the same.
  const std::size_t log = settings.log.empty() ? 0 : written.size();
  if (log != 0) written.push_back(settings.log);
  const auto subject = [&](std::size_t i) {
    if (i == 0) {
      return "the display file " + quoteForMessage(written[0]) + " of " +
             kConfigurationFileName;
    }
    return (i == log ? "the log " : "output ") + quoteForMessage(written[i]);
  };
  const auto refuse = [&](std::size_t i, const std::string& what) {
    *error = subject(i) + " " + what + "; nothing is written";
    *logRefused = i == log && log != 0;
    return false;
  };
  std::vector<ReadFile> read = {
      {configurationPath, quoteForMessage(configurationPath)},
      {kSettingsFileName, quoteForMessage(kSettingsFileName)},
  };
  for (const std::string& source : settings.occasions) {
    if (findBuiltinList(source) != nullptr) continue;
    read.push_back({source, "the occasions file " + quoteForMessage(source)});
  }
  const std::string program = runningProgramPath();
  const ScreenFolder screens = screenFolderOf(configuration.screenDirectory);
  // Made once a name is to be matched: most runs write nothing in the
  // screen folder and find no link there.
  std::optional<std::vector<ScreenCode>> calendarCodes;
  const auto codeOf = [&](const std::string& name) {
    if (name.empty()) return std::string();
    if (!calendarCodes) calendarCodes = calendar.codes();
    return screenCodeOf(name, screens, *calendarCodes);
  };
  // The written files that exist, for the look at the screens' identities
  // below, and whether any can have a name that only identity tells: one
  // with hard links, or one in the screen folder (a Windows short name).
  std::vector<std::pair<std::size_t, FileIdentity>> existing;
  bool everyScreen = false;
  for (std::size_t i = 0; i < written.size(); ++i) {
    const std::string& path = written[i];
    if (path.empty()) continue;  // reported when it is written
    if (isDosFormOnThisSystem(path)) {
      return refuse(i,
                    "is a DOS path (a drive letter or \"\\\"), which "
                    "this system takes for one file's name; write it in "
                    "the \"/\" form, as " +
                        quoteForMessage(slashForm(path)));
    }
    for (const ReadFile& file : read) {
      if (isSameFile(path, file.path)) {
        return refuse(
            i, "is the same file as " + file.named + ", which the run reads");
      }
    }
    if (!program.empty() && isSameFile(path, program)) {
      return refuse(i, "is the same file as the running program " +
                           quoteForMessage(program));
    }
    const std::string name = nameInFolder(path, screens.folder);
    if (const std::string code = codeOf(name); !code.empty()) {
      return refuse(i, "is a screen of " + code + " in the screen folder " +
                           quoteForMessage(configuration.screenDirectory) +
                           ", which the run reads");
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (!isSameFile(path, written[j])) continue;
      return refuse(i, "is the same file as " +
                           (j == 0 ? std::string("the display file of ") +
                                         kConfigurationFileName
                                   : subject(j)));
    }
    std::uint64_t names = 1;
    if (const std::optional<FileIdentity> identity =
            identifyFile(path, &names)) {
      existing.emplace_back(i, *identity);
      everyScreen = everyScreen || names > 1 || !name.empty();
    }
  }
  // Another name of a screen is found by its identity. Only a file that
  // exists can have one, and only a link in the screen folder can be one,
  // unless a hard link or a name in that folder may be: so a run looks at
  // the few links there, not at every screen.
  if (existing.empty()) return true;
  for (const std::string& name : everyScreen ? folderNames(screens.folder)
                                             : folderLinks(screens.folder)) {
    if (codeOf(name).empty()) continue;
    const std::string screen = screens.pathOf(name);
    const std::optional<FileIdentity> identity = identifyFile(screen);
    if (!identity) continue;
    for (const auto& [i, writtenIdentity] : existing) {
      if (writtenIdentity == *identity) {
        return refuse(i, "is the same file as the screen " +
                             quoteForMessage(screen) + ", which the run reads");
      }
    }
  }
  return true;
}

std::string writeFailure(const std::string& subject, const std::string& path,
                         const std::string& error) {
  // A link is written at the name it leads to, whose folder is the one
  // that must exist.
  const std::string folder = parentDirectory(writtenName(path));
  std::string reason;
  switch (lookAtFolder(folder, &reason)) {
    case FolderLook::kMissing:
      return "the folder " + quoteForMessage(folder) + " of " + subject +
             " does not exist";
    case FolderLook::kNotAFolder:
      return "the folder " + quoteForMessage(folder) + " of " + subject +
             " is not a folder";
    case FolderLook::kListable:
    case FolderLook::kUnlistable:
      break;
  }
  return error;
}

std::string outputExtension(const std::string& path) {
  const std::size_t name = lastSeparator(path);
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || (name != std::string::npos && dot < name)) {
    return {};
  }
  return path.substr(dot);
}

std::string ownExtensionScreen(const std::string& screenDirectory,
                               ScreenCode code, int screenNumber,
                               const std::string& outputExtension) {
  if (outputExtension.size() < 2) return {};
  std::string wanted = std::string(code) + outputExtension;
  if (screenNumber > 0) wanted.back() = static_cast<char>('0' + screenNumber);
  const ScreenFolder screens = screenFolderOf(screenDirectory);
  const std::string& namePrefix = screens.namePrefix;
  for (const std::string& name : folderNames(screens.folder)) {
    if (name.size() != namePrefix.size() + wanted.size() ||
        !name.starts_with(namePrefix) ||
        !equalIgnoringCase(std::string_view(name).substr(namePrefix.size()),
                           wanted)) {
      continue;
    }
    return screenDirectory + name.substr(namePrefix.size());
  }
  return {};
}

bool writeOutputs(const std::vector<OutputSetting>& outputs,
                  const Settings& settings, const Configuration& configuration,
                  ScreenCode code, const DayScreens& day,
                  std::vector<std::string>* errors,
                  std::vector<std::string>* written) {
  bool allWritten = true;
  for (const OutputSetting& output : outputs) {
    std::string error;
    const auto fail = [&](const std::string& reason) {
      errors->push_back(reason);
      allWritten = false;
    };
    // The result of a write: said when it failed, noted when it was done.
    const auto wrote = [&](bool done) {
      if (!done) {
        fail(writeFailure("output " + quoteForMessage(output.path), output.path,
                          error));
      } else if (written != nullptr) {
        written->push_back(output.path);
      }
    };
    if (!day.occasionScreen.empty()) {
      const std::string own =
          ownExtensionScreen(configuration.screenDirectory, code,
                             day.screenNumber, outputExtension(output.path));
      if (!own.empty()) {
        wrote(replaceFileWithCopy(output.path, own, &error));
        continue;
      }
      std::string file;
      if (convertScreenFile(day.occasionScreen, screenDialectOf(settings),
                            output.dialect, day.page, settings.codePage, &file,
                            &error)) {
        wrote(replaceFile(output.path, file, &error));
        continue;
      }
      fail("cannot convert the screen " + quoteForMessage(day.occasionScreen) +
           " to " + std::string(dialectName(output.dialect)) + " for output " +
           quoteForMessage(output.path) + ": " + error +
           (day.countdown ? "; it shows the day's countdown" : ""));
    }
    if (!day.countdown) continue;  // no countdown either: said above
    std::string file;
    if (!writeScreen(*day.countdown, output.dialect, &file, &error, day.page,
                     settings.codePage)) {
      fail("output " + quoteForMessage(output.path) + ": " + error);
      continue;
    }
    wrote(replaceFile(output.path, file, &error));
  }
  return allWritten;
}

}  // namespace kalendo
