#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "calendar/day_count.h"
#include "platform/quoting.h"
#include "platform/zone_clock.h"

namespace kalendo {
namespace {

constexpr std::int64_t kSecondsPerWeek = 7 * 86400;

// Sets TZ for the life of the guard and puts back what was there, so that
// the programs' own local time is untouched. Without a zone it only makes
// sure the C library has read the current TZ.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const std::optional<std::string>& zone) {
    if (zone) {
      const char* old = getenv("TZ");
      hadTz_ = old != nullptr;
      if (hadTz_) saved_ = old;
      setenv("TZ", zone->c_str(), 1);
      set_ = true;
    }
    tzset();
  }
  ~ScopedTimeZone() {
    if (!set_) return;
    if (hadTz_) {
      setenv("TZ", saved_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  bool set_ = false;
  bool hadTz_ = false;
  std::string saved_;
};

// Under a ScopedTimeZone: the C library's local time at `instant`. An
// instant it cannot convert reads as UTC.
ZoneReading readingAt(std::int64_t instant) {
  const time_t t = static_cast<time_t>(instant);
  struct tm local;
  if (localtime_r(&t, &local) == nullptr) return ZoneReading{};
  return ZoneReading{static_cast<int>(local.tm_gmtoff), local.tm_isdst > 0};
}

// Under a ScopedTimeZone: the first second after `low` that does not read
// `before`, and its reading, where `low` reads `before` and `high` reads
// `highReading`, something else. A zone whose clock changes only once in
// between has that change found exactly; one that changes more often has one
// of them found.
//
// The C library is slow to answer past the zone data's last listed change
// (it works out the zone's rule again at every reading), so the seconds most
// likely tried first: `guesses`, then the quarter hours of UTC, at which
// zones change their clocks but for the odd local mean time of old, and only
// then every second in between, by halving each time.
ZoneChange firstChange(std::int64_t low, std::int64_t high,
                       const ZoneReading& before, ZoneReading highReading,
                       std::span<const std::int64_t> guesses) {
  const auto tryAt = [&](std::int64_t instant) {
    const ZoneReading reading = readingAt(instant);
    if (reading == before) {
      low = instant;
    } else {
      high = instant;
      highReading = reading;
    }
  };
  for (const std::int64_t guess : guesses) {
    if (guess <= low || guess > high) continue;
    if (guess < high) tryAt(guess);
    if (high == guess && guess - 1 > low) tryAt(guess - 1);
  }
  constexpr std::int64_t kQuarterHour = 900;
  std::int64_t first = floorDiv(low, kQuarterHour) + 1;  // after low
  std::int64_t last = floorDiv(high - 1, kQuarterHour);  // before high
  while (first <= last) {
    const std::int64_t middle = first + (last - first) / 2;
    tryAt(middle * kQuarterHour);
    if (low == middle * kQuarterHour) {
      first = middle + 1;
    } else {
      last = middle - 1;
    }
  }
  if (high % kQuarterHour == 0 && high - 1 > low) tryAt(high - 1);
  while (high - low > 1) tryAt(low + (high - low) / 2);
  return {high, before, highReading};
}

// A zone's clock through the C library: with `tz_` as TZ (":Area/City"), or
// as the process finds it when there is none.
class CLibraryClock : public ZoneClock {
 public:
  explicit CLibraryClock(std::optional<std::string> tz) : tz_(std::move(tz)) {}

  // The C library tells only the reading at an instant, so the stretch is
  // walked a day at a time and each change found there is narrowed down to
  // its second. A change is guessed to come again a year on, 52 or 53 weeks
  // later, as the rules of most zones have it.
  ZoneClockReadings read(std::span<const std::int64_t> instants,
                         std::int64_t from, std::int64_t to) const override {
    const ScopedTimeZone zone(tz_);
    return readZoneByDays(
        instants, from, to, readingAt,
        [](std::int64_t known, const ZoneReading& knownReading,
           std::int64_t probe, const ZoneReading& probeReading,
           const std::vector<ZoneChange>& earlierChanges) {
          std::vector<std::int64_t> guesses;
          for (const ZoneChange& earlier : earlierChanges) {
            guesses.push_back(earlier.instant + 52 * kSecondsPerWeek);
            guesses.push_back(earlier.instant + 53 * kSecondsPerWeek);
          }
          return firstChange(known, probe, knownReading, probeReading, guesses);
        });
  }

 private:
  std::optional<std::string> tz_;
};

// Where the C library looks for zones by name.
std::string zoneDirectory() {
  const char* directory = getenv("TZDIR");
  return directory != nullptr && *directory != '\0' ? directory
                                                    : "/usr/share/zoneinfo";
}

// A name the C library would look up in the zone directory, and nothing
// else: no absolute path, no step up out of the directory, no POSIX rule
// string ("EST5EDT,M3.2.0,M11.1.0") that it would read without any file.
bool isZoneName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part.front() == '.') return false;
    for (const char c : part) {
      const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
      const bool digit = c >= '0' && c <= '9';
      if (!letter && !digit && c != '_' && c != '-' && c != '+') return false;
    }
    start = end + 1;
  }
  return true;
}

// True when the zone directory holds a zone file called `name`: its first
// bytes are the zone data's mark. The C library reads the file itself; an
// unknown name would otherwise pass for UTC without a word.
bool hasZoneFile(std::string_view name) {
  const std::string path = zoneDirectory() + "/" + std::string(name);
  const auto closer = [](std::FILE* file) { std::fclose(file); };
  std::unique_ptr<std::FILE, decltype(closer)> file(
      std::fopen(path.c_str(), "rb"), closer);
  if (!file) return false;
  char mark[4];
  return std::fread(mark, 1, sizeof mark, file.get()) == sizeof mark &&
         std::string_view(mark, sizeof mark) == "TZif";
}

}  // namespace

bool openZone(std::string_view name, std::shared_ptr<const BoardZone>* zone,
              std::string* error) {
  if (name == kClassicZoneName) {
    *zone = sharedClassicZone();
    return true;
  }
  if (name == "local") {
    *zone = zoneOnClock(std::make_shared<CLibraryClock>(std::nullopt));
    return true;
  }
  if (!isZoneName(name) || !hasZoneFile(name)) {
    *error = "classic, local or a zone of the system's zone data in " +
             quoteForMessage(zoneDirectory()) + ", such as Europe/Berlin";
    return false;
  }
  // Built piece by piece: GCC 12 warns falsely on "literal" + string at -O3.
  std::string tz = ":";
  tz += name;
  // A named zone is where the board is, whatever the server's own zone: it
  // decides today's date as well.
  *zone =
      zoneOnClock(std::make_shared<CLibraryClock>(tz), ZoneToday::kZoneClock);
  return true;
}

}  // namespace kalendo
