#include "door/door_session.h"

#include <algorithm>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/day_count.h"
#include "door/door_keys.h"
#include "door/door_words.h"
#include "door/occasion_screen.h"

namespace kalendo {
namespace {

// How long the rest of an escape sequence may take to come after its ESC.
constexpr int kEscapeWait = 300;
// The longest single wait: the deadlines are checked at least this often.
constexpr int kLongestWait = 1000;

// The line that says why the door ends, on a line of its own.
std::string endLine(const DoorBoard& board, std::string_view text) {
  return "\r\n" + callerText(board, text) + "\r\n";
}

// The day `key` moves to from `day`, kept within the door's years.
int movedDay(DoorKey key, int day) {
  int moved = day;
  switch (key) {
    case DoorKey::kPreviousDay:
      moved = day - 1;
      break;
    case DoorKey::kNextDay:
      moved = day + 1;
      break;
    case DoorKey::kPreviousWeek:
      moved = day - 7;
      break;
    case DoorKey::kNextWeek:
      moved = day + 7;
      break;
    case DoorKey::kPreviousMonth:
    case DoorKey::kNextMonth: {
      const CivilDate date = civilDate(day);
      int month = date.month + (key == DoorKey::kNextMonth ? 1 : -1);
      int year = date.year;
      if (month == 0) month = 12, --year;
      if (month == 13) month = 1, ++year;
      if (year < kFirstCalendarYear || year > kLastCalendarYear) return day;
      moved =
          dayNumber(year, month, std::min(date.day, daysInMonth(year, month)));
      break;
    }
    default:
      break;
  }
  return std::clamp(moved, firstDoorDay(), lastDoorDay());
}

}  // namespace

bool runDoor(const DoorBoard& board, const DoorLimits& limits, DoorLine& line,
             DoorEnd* end, std::string* error) {
  const std::int64_t start = line.now();
  std::int64_t lastKey = start;
  int selected = board.today;
  // While a view that a key brought up is shown (the help, an occasion's
  // screen, the occasions ahead): its pages, and the next to show. A key on
  // its last page goes back to the month.
  std::vector<std::string> pages;
  std::size_t nextPage = 0;
  KeyReader keys;
  std::string bytes;
  if (!monthView(board, selected, &bytes, error, true)) return false;
  if (!line.write(bytes)) {
    *end = DoorEnd::kHungUp;
    return true;
  }
  const DoorWordsRow& words = doorWords(*board.settings);
  for (;;) {
    const std::int64_t now = line.now();
    std::int64_t wait = lastKey + limits.idleMilliseconds - now;
    if (limits.leftMilliseconds) {
      wait = std::min(wait, start + *limits.leftMilliseconds - now);
    }
    if (limits.leftMilliseconds && now - start >= *limits.leftMilliseconds) {
      line.write(endLine(board, words.timeUp));
      *end = DoorEnd::kTimeUp;
      return true;
    }
    if (now - lastKey >= limits.idleMilliseconds) {
      line.write(endLine(board, words.idle));
      *end = DoorEnd::kIdle;
      return true;
    }
    wait = std::min<std::int64_t>(wait,
                                  keys.pending() ? kEscapeWait : kLongestWait);
    const int got =
        line.read(static_cast<int>(std::max<std::int64_t>(wait, 1)));
    if (got == DoorLine::kHungUp) {
      *end = DoorEnd::kHungUp;
      return true;
    }
    std::optional<DoorKey> key;
    if (got == DoorLine::kNothing) {
      if (!keys.pending()) continue;
      key = keys.expire();
    } else {
      lastKey = line.now();
      key = keys.feed(static_cast<unsigned char>(got));
    }
    if (!key) continue;
    if (!pages.empty()) {
      // Any key shows the view's next page, or leaves it for the month.
      if (nextPage < pages.size()) {
        if (!line.write(pages[nextPage++])) {
          *end = DoorEnd::kHungUp;
          return true;
        }
        continue;
      }
      pages.clear();
    } else if (*key == DoorKey::kQuit) {
      *end = DoorEnd::kQuit;
      return true;
    } else if (*key == DoorKey::kHelp || *key == DoorKey::kEnter ||
               *key == DoorKey::kUpcoming) {
      if (*key == DoorKey::kHelp) {
        pages = {helpView(board)};
      } else if (*key == DoorKey::kEnter) {
        // A day without an occasion has nothing to show.
        if (!occasionPages(board, selected, &pages, error)) return false;
      } else {
        pages.emplace_back();
        if (!upcomingView(board, selected, &pages.back(), error)) return false;
      }
      if (pages.empty()) continue;
      nextPage = 1;
      if (!line.write(pages.front())) {
        *end = DoorEnd::kHungUp;
        return true;
      }
      continue;
    } else {
      const int moved = movedDay(*key, selected);
      if (moved == selected) continue;
      selected = moved;
    }
    if (!monthView(board, selected, &bytes, error)) return false;
    if (!line.write(bytes)) {
      *end = DoorEnd::kHungUp;
      return true;
    }
  }
}

}  // namespace kalendo
