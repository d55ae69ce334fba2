#include "daily/occasion_lists.h"

#include <cstdint>

#include "calendar/builtin_lists.h"
#include "calendar/calendar.h"
#include "daily/settings.h"
#include "platform/file_io.h"
#include "platform/quoting.h"
#include "text/lines.h"

namespace kalendo {
namespace {

// The text of the occasions file at `path`, less a UTF-8 byte-order mark;
// false, with the reason in `error`, when it is not a readable regular file
// of at most the largest size, or is saved as UTF-16.
bool readOccasionsFile(const std::string& path, std::string* text,
                       std::string* error) {
  const std::string quoted = quoteForMessage(path);
  const auto tooLarge = [&] {
    *error = "cannot read the occasions file " + quoted +
             ": it is larger than " +
             std::to_string(kOccasionsFileMaximumSize / 1024) + " KiB";
    return false;
  };
  PathKind kind = PathKind::kNothing;
  std::uint64_t size = 0;
  if (!lookUpFileToRead(path, "cannot read the occasions file " + quoted, &kind,
                        &size, error)) {
    return false;
  }
  if (kind == PathKind::kNothing) {
    *error = "cannot read the occasions file " + quoted +
             ": no such file (and no built-in list of that name)";
    return false;
  }
  if (size > kOccasionsFileMaximumSize) return tooLarge();
  std::string readError;
  if (!readWholeFile(path, text, &readError)) {
    *error = readError;
    return false;
  }
  // Grown since it was looked up.
  if (text->size() > kOccasionsFileMaximumSize) return tooLarge();
  std::string_view rest = *text;
  std::string reason;
  if (!takeByteOrderMark(&rest, &reason)) {
    *error = "cannot read the occasions file " + quoted + ": " + reason;
    return false;
  }
  text->erase(0, text->size() - rest.size());
  return true;
}

}  // namespace

bool loadOccasionCalendar(const Settings& settings,
                          std::shared_ptr<const OccasionCalendar>* calendar,
                          std::vector<std::string>* errors) {
  std::vector<std::string> sources = settings.occasions;
  if (sources.empty()) sources.push_back("us");
  const bool classicZoneInEffect = settings.zone.get() == &classicZone();
  if (classicZoneInEffect && sources == std::vector<std::string>{"us"}) {
    // Not owned: the classic calendar lives for the program.
    *calendar = std::shared_ptr<const OccasionCalendar>(
        &classicCalendar(), [](const OccasionCalendar*) {});
    return true;
  }
  const std::size_t errorsBefore = errors->size();
  std::vector<OccasionList> lists;
  bool anyTarget = false;
  for (const std::string& source : sources) {
    std::string text;
    if (const BuiltinList* builtin = findBuiltinList(source)) {
      text = std::string(builtin->text);
    } else {
      std::string error;
      if (!readOccasionsFile(source, &text, &error)) {
        errors->push_back(error);
        continue;
      }
    }
    OccasionList list;
    parseOccasionList(text, source, &list, errors);
    for (const OccasionRule& rule : list.rules) {
      if (!rule.title.empty()) anyTarget = true;
    }
    lists.push_back(std::move(list));
  }
  if (errors->size() != errorsBefore) return false;
  if (!anyTarget) {
    errors->push_back(
        "the occasion lists in effect have no countdown target (no line with "
        "\"-> title\")");
    return false;
  }
  *calendar = std::make_shared<const OccasionCalendar>(
      std::move(lists), settings.zone, /*fixedTables=*/false);
  return true;
}

}  // namespace kalendo
