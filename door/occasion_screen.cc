#include "door/occasion_screen.h"

#include <optional>
#include <variant>

#include "calendar/calendar.h"
#include "calendar/day_count.h"
#include "console/code_page.h"
#include "daily/configuration.h"
#include "daily/countdown_screen.h"
#include "daily/holiday_outcome.h"
#include "daily/outputs.h"
#include "daily/settings.h"
#include "display/dialect_writer.h"
#include "door/door_words.h"
#include "view/pause_prompt.h"

namespace kalendo {
namespace {

constexpr int kColumns = 80;

// The cells of `text`, UTF-8: its characters.
std::size_t cellsOf(std::string_view text) {
  std::size_t cells = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++cells;
  }
  return cells;
}

// The rows a line of `cells` columns takes: one for an empty line, and one
// more for each 80 columns it wraps over.
int rowsOf(std::size_t cells) {
  return cells == 0 ? 1 : static_cast<int>((cells + kColumns - 1) / kColumns);
}

// The columns the text of `line` takes after its last clear, and whether it
// clears.
struct LineSize {
  std::size_t cells = 0;
  bool clears = false;
};
LineSize sizeOf(const ScreenLine& line) {
  LineSize size;
  for (const ScreenPiece& piece : line) {
    if (piece.kind == ScreenPiece::Kind::kClear) size = {0, true};
    if (piece.kind == ScreenPiece::Kind::kText) size.cells += piece.text.size();
  }
  return size;
}

// Cuts a screen into the parts between its stops (its pauses and the page
// ends), each written on its own in the caller's terminal.
class Pager {
 public:
  Pager(const DoorBoard& board, std::string prompt,
        std::vector<std::string>* pages)
      : board_(board), prompt_(std::move(prompt)), pages_(pages) {}

  bool add(const Screen& screen, std::string* error) {
    for (const ScreenLine& line : screen.lines) {
      const LineSize size = sizeOf(line);
      // A line that clears starts a page of its own anyway.
      if (!size.clears && rows_ > 0 && rows_ + rowsOf(size.cells) > kPageRows) {
        if (!stop(false, error)) return false;
      }
      part_.lines.emplace_back();
      if (carryColour_) part_.lines.back().push_back(colourPiece(colour_));
      carryColour_ = false;
      std::size_t cells = 0;
      for (const ScreenPiece& piece : line) {
        switch (piece.kind) {
          case ScreenPiece::Kind::kPause:
            if (!stop(true, error)) return false;
            continue;
          case ScreenPiece::Kind::kClear:
            rows_ = 0;
            cells = 0;
            break;
          case ScreenPiece::Kind::kColour:
            colour_ = piece.colour;
            break;
          case ScreenPiece::Kind::kText:
            cells += piece.text.size();
            break;
        }
        part_.lines.back().push_back(piece);
      }
      rows_ += rowsOf(cells);
    }
    return write(false, error);
  }

 private:
  // Writes the part so far, ends its page with the prompt and starts the
  // next part; `midLine` when the stop is inside a line, whose rest then
  // follows on the same row.
  bool stop(bool midLine, std::string* error) {
    if (!write(midLine, error)) return false;
    // A pause's prompt stands in the colours in force, as the host's does;
    // the one at a page's end, on a row of its own, in the normal colours,
    // so that its blanks leave the row as the next line finds it.
    const std::string normal =
        midLine || board_.output == DoorOutput::kPlain ? "" : "\x1b[0m";
    pages_->back() += normal + prompt_;
    next_ = normal + blankPrompt();
    part_.lines.clear();
    // The colour in force goes on into the next part, which its writer
    // would otherwise start in the normal colours.
    if (midLine) {
      part_.lines.push_back({colourPiece(colour_)});
    } else {
      carryColour_ = true;
      rows_ = 0;
    }
    return true;
  }

  bool write(bool midLine, std::string* error) {
    Screen part = part_;
    // An empty text keeps a line of nothing but codes the dialect lacks, so
    // that the line end cut off below is its own.
    if (midLine) part.lines.back().push_back(textPiece(""));
    std::string bytes;
    if (!writeScreen(part, dialectOf(board_.output), &bytes, error, {},
                     board_.settings->codePage)) {
      return false;
    }
    if (midLine && bytes.ends_with("\r\n")) bytes.resize(bytes.size() - 2);
    pages_->push_back(next_ + bytes);
    next_.clear();
    return true;
  }

  // What takes the prompt away: back over it, blanks over it, back again.
  std::string blankPrompt() const {
    const std::size_t cells = cellsOf(prompt_);
    if (cells == 0) return "";
    const std::string back = board_.output == DoorOutput::kPlain
                                 ? std::string(cells, '\b')
                                 : "\x1b[" + std::to_string(cells) + "D";
    return back + std::string(cells, ' ') + back;
  }

  const DoorBoard& board_;
  std::string prompt_;
  std::vector<std::string>* pages_;
  Screen part_;
  std::string next_;  // what starts the next page: the prompt taken away
  int rows_ = 0;      // used on the page since its start or the last clear
  int colour_ = kNormalColour;
  bool carryColour_ = false;
};

// What starts a view: a clear terminal in the normal colours, or for a
// caller without ANSI a new line.
std::string viewStart(const DoorBoard& board) {
  return board.output == DoorOutput::kPlain ? "\r\n" : "\x1b[0m\x1b[2J\x1b[H";
}

}  // namespace

bool screenPages(const DoorBoard& board, const Screen& screen,
                 const std::string& prompt, const std::string& backLine,
                 std::vector<std::string>* pages, std::string* error) {
  std::vector<std::string> made;
  Pager pager(board, prompt, &made);
  if (!pager.add(screen, error)) return false;
  // The screen starts on a clear terminal in the normal colours, as a
  // display file does on the board; the line that leads back is in them too.
  made.front().insert(0, viewStart(board));
  made.back() +=
      (board.output == DoorOutput::kPlain ? "" : "\x1b[0m") + backLine;
  *pages = std::move(made);
  return true;
}

std::optional<std::string> boardScreenDirectory() {
  Configuration configuration;
  std::string ignored;
  if (!readConfiguration(kConfigurationFileName, &configuration, &ignored)) {
    return std::nullopt;
  }
  return configuration.screenDirectory;
}

bool occasionPages(const DoorBoard& board, int selected,
                   std::vector<std::string>* pages, std::string* error) {
  pages->clear();
  const CivilDate civil = civilDate(selected);
  const CalendarDate date =
      makeCalendarDate(civil.year, civil.month, civil.day);
  const std::optional<CalendarOutcome> outcome =
      board.calendar->outcomeOn(date);
  const ScreenCode* code =
      outcome ? std::get_if<ScreenCode>(&*outcome) : nullptr;
  if (code == nullptr) return true;
  const Settings& settings = *board.settings;
  const DoorWordsRow& words = doorWords(settings);
  const std::string backLine = callerText(board, words.help.back());
  std::string prompt = pausePrompt(settings.dialect, settings);
  if (board.output == DoorOutput::kAnsiUtf8) {
    prompt = codePageToUtf8(settings.codePage, prompt);
  }
  Screen screen;
  bool found = false;
  if (board.screenDirectory) {
    std::string ignored;
    const bool folderUsable =
        checkScreenDirectory(*board.screenDirectory, &ignored);
    const std::optional<ChosenScreen> chosen = chooseOccasionScreen(
        *board.calendar, date, *code, *board.screenDirectory,
        settings.screenExtension, folderUsable);
    // A screen that cannot be read, or that the caller's terminal cannot
    // show, gives the countdown, as it does the daily run's further outputs.
    found = chosen && readScreenFile(chosen->path, screenDialectOf(settings),
                                     settings.codePage, &screen, &ignored);
    if (found) {
      std::string ignoredBytes;
      found = writeScreen(screen, dialectOf(board.output), &ignoredBytes,
                          &ignored, {}, settings.codePage);
    }
  }
  if (!found) {
    const std::optional<Countdown> countdown =
        board.calendar->countdownWithoutOccasion(date);
    if (!countdown) {
      *pages = {viewStart(board) + callerText(board, words.noScreen) +
                "\r\n\r\n" + backLine};
      return true;
    }
    screen = Screen{};
    if (!boardCountdownScreen(*countdown, settings.words, &screen, error)) {
      return false;
    }
  }
  return screenPages(board, screen, prompt, backLine, pages, error);
}

}  // namespace kalendo
