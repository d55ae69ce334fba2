#include "calendar/zone.h"

#include "calendar/day_count.h"

namespace kalendo {
namespace {

constexpr int kSunday = 0;
constexpr int kLast = 0;  // nthWeekday's "last"

class ClassicZone final : public BoardZone {
 public:
  std::vector<int> fullMoonDays(int year) const override {
    return kalendo::fullMoonDays(year);
  }
  int seasonDay(int year, Season season) const override {
    return easternStandardDay(seasonInstant(year, season));
  }
  std::optional<int> daylightSavingStart(int year) const override {
    if (year >= 2007) return nthWeekday(year, 3, kSunday, 2);
    return nthWeekday(year, 4, kSunday, 1);
  }
  std::optional<int> daylightSavingEnd(int year) const override {
    if (year >= 2007) return nthWeekday(year, 11, kSunday, 1);
    return nthWeekday(year, 10, kSunday, kLast);
  }
};

}  // namespace

const BoardZone& classicZone() {
  static const ClassicZone zone;
  return zone;
}

bool openZone(std::string_view name, std::shared_ptr<const BoardZone>* zone,
              std::string* error) {
  if (name == kClassicZoneName) {
    // Not owned: the classic zone lives for the program.
    *zone = std::shared_ptr<const BoardZone>(&classicZone(),
                                             [](const BoardZone*) {});
    return true;
  }
  *error = "this build knows only the zone \"classic\"";
  return false;
}

}  // namespace kalendo
