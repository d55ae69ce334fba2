/*
 * Feeds short lists in the occasion language to the parser and checks both of its results: the
 * rules kept in the list and the messages put in the error vector. Accepted texts pin down how
 * titles, month masks, shifts, moves and tables are stored. Refused texts pin down the exact
 * wording and line number of a message, so rewording one in the parser means changing it here too.
 * The last test parses, formats, parses again and formats once more, comparing first the rules and
 * then the bytes; the built-in lists take that same trip, so they must parse without an error.
 */
#include "calendar/occasion_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/builtin_lists.h"

namespace kalendo {
namespace {

TEST(OccasionRulesTest, ReadsCodeNameTitleAndMonths) {
  OccasionList list;
  std::vector<std::string> errors;
  // The text mixes CR LF and LF ends, tabs and leading blanks, and its last line has no line end
  // at all. The streamed errors.front() is evaluated only when the assertion fails, so the empty
  // vector of a good parse is not touched.
  ASSERT_TRUE(parseOccasionList(
      "# a comment\r\n"
      "\n"
      "  MEMO  last Mon May from 1971 = Memorial Day  -> Memorial  Day\r\n"
      "STPA Mar 17 = St. Patrick's Day -> St. Patrick's Day [in Feb]\n"
      "BDAY2 Mar 14 = the board's birthday -> Board Birthday [in Dec-Feb]\n"
      "ELEC\tTue after 1st Mon Nov\t= Election Day",
      "board.occ", &list, &errors))
      << errors.front();
  // Six lines give four rules, as the comment and the blank line yield none. This must be an
  // ASSERT, because the indexing below would run past the end of a shorter list.
  ASSERT_EQ(list.rules.size(), 4u);
  const OccasionRule& memo = list.rules[0];
  EXPECT_EQ(memo.code, "MEMO");
  EXPECT_EQ(memo.line, 3);
  EXPECT_EQ(memo.whenText, "last Mon May from 1971");
  EXPECT_EQ(memo.name, "Memorial Day");
  // The title has 13 characters with its two inner blanks, which leaves 4 of the 17 to share, two
  // on each side.
  EXPECT_EQ(memo.title, "  Memorial  Day  ");  // inner spaces kept
  EXPECT_EQ(memo.when.fromYear, 1971);
  EXPECT_EQ(memo.countdownMonths, kEveryMonth);
  // Exactly 17 characters, so it is stored with no padding.
  EXPECT_EQ(list.rules[1].title, "St. Patrick's Day");
  // Bit m-1 stands for month m, so February is bit 1.
  EXPECT_EQ(list.rules[1].countdownMonths, 1u << 1);
  // 14 characters in 17: the odd space goes to the right.
  EXPECT_EQ(list.rules[2].title, " Board Birthday  ");
  // A month range may run over the end of the year: Dec-Feb sets bit 11 for December, bit 0 for
  // January and bit 1 for February.
  EXPECT_EQ(list.rules[2].countdownMonths, (1u << 11) | 1u | (1u << 1));
  // A line without "->" leaves the title empty instead of 17 blanks, since an empty title is what
  // marks an occasion as no countdown target.
  EXPECT_EQ(list.rules[3].title, "");
  EXPECT_EQ(list.rules[3].name, "Election Day");
  // "Tue after" becomes a step to weekday 2, counting from Sunday as 0, while "1st Mon Nov"
  // belongs to the base and adds no shift.
  EXPECT_EQ(list.rules[3].when.shifts,
            (std::vector<DateShift>{{DateShift::Kind::kWeekdayAfter, 2}}));
}

TEST(OccasionRulesTest, BadLinesNameFileLineAndReason) {
  // Each error is the part of the message after the list name and line number, which the loop
  // below puts in front. The offset cases sit right on the limit: 999 + 1 and 7 + 993 both make
  // 1000, and the sum must stay below that.
  const struct {
    const char* line;
    const char* error;
  } kCases[] = {
      {"XMAS Dez 25 = Christmas", "unknown month \"Dez\""},
      {"XMAS 3rd Mon Jnu = x", "unknown month \"Jnu\""},
      {"XMAS 3rd Mnd Jan = x", "unknown weekday \"Mnd\""},
      {"xmas Dec 25 = x",
       "bad code \"xmas\" (one to eight upper-case letters or digits)"},
      {"TOOLONGXX Dec 25 = x",
       "bad code \"TOOLONGXX\" (one to eight upper-case letters or digits)"},
      {"XMAS Dec 25", "expected CODE WHEN = Name, found no \"=\""},
      {"XMAS = Christmas", "no date between the code and \"=\""},
      {"XMAS Dec 32 = x", "no day 32 in Dec"},
      {"LEAP Feb 30 = x", "no day 30 in Feb"},
      {"XMAS Dec 25 =  ", "no name after \"=\""},
      {"XMAS Dec 25 = x -> A title far too long for the box of 39",
       "countdown title \"A title far too long for the box of 39\" is longer "
       "than 37 "
       "characters"},
      {"XMAS Dec 25 = x ->", "no countdown title after \"->\""},
      {"XMAS Dec 25 = x -> Xmas [in Dcm]", "unknown month in \"Dcm\""},
      {"XMAS Dec 25 = x -> Xmas [from Dec]",
       "expected [in MONTH] or [in MONTH-MONTH] after the title"},
      {"XMAS Dec 25 from 2000 until 1999 = x", "the year bounds leave no year"},
      {"XMAS Dec 25 from 0 = x", "bad year \"0\" after \"from\" (1 to 9999)"},
      {"XMAS Dec 25 in 10000 = x",
       "bad year \"10000\" after \"in\" (1 to 9999)"},
      {"GOOD Easter -x = x", "bad offset \"-x\" (+N or -N days, N below 1000)"},
      // Together too, so that a date is found from the years around it.
      {"LATE Easter +999 +1 = x",
       "the offsets and weekday steps of \"Easter +999 +1\" move its dates up "
       "to 1000 days (below 1000 together, a weekday step counting as seven)"},
      {"LATE Sat after Easter +993 = x",
       "the offsets and weekday steps of \"Sat after Easter +993\" move its "
       "dates up to 1000 days (below 1000 together, a weekday step counting "
       "as seven)"},
      {"GOOD Frd after Easter = x", "unknown weekday \"Frd\" before \"after\""},
      {"TEVT 30 Tevet = x", "no day 30 in \"Tevet\""},
      {"PURI 14 Adra = x", "unknown Hebrew month \"Adra\""},
      {"XMAS 25 Dec = x", "write the month first: \"Dec 25\""},
      {"SPRI March solstice = x",
       "no solstice in \"March\" (March or September equinox, June or "
       "December solstice)"},
      {"XMAS Fri 32 = x", "no day 32 in any month"},
      {"XMAS once a year = x", "cannot read the date \"once a year\""},
      {"XMAS Dec\x01 25 = x", "control character \\x01 in the line"},
      {"XMAS Dec 25 = x -> No\xEBl",
       "countdown title holds bytes that are not UTF-8"},
      {"MIDS Fri between Jun 19 and Jnu 25 = x", "unknown month \"Jnu\""},
      {"MIDS Fry between Jun 19 and Jun 25 = x", "unknown weekday \"Fry\""},
      {"MIDS Fri between Jun 31 and Jul 6 = x", "no day 31 in Jun"},
      {"LEAP Mon between Feb 29 and Mar 6 = x",
       "a window cannot begin or end on Feb 29"},
      {"OXMS Julian Dez 25 = x", "unknown month \"Dez\""},
      {"KING moved on Sun to previous day = x", "no date before \"moved\""},
      {"KING Apr 27 moved to previous day = x",
       "expected \"moved on WEEKDAY-OR-CODE... to next|previous day\" (or to "
       "next|previous WEEKDAY)"},
      {"KING Apr 27 moved on Sun to previous = x",
       "expected \"moved on WEEKDAY-OR-CODE... to next|previous day\" (or to "
       "next|previous WEEKDAY)"},
      {"SUBS Dec 25 substitute on Sat Sun = x",
       "expected \"substitute on WEEKDAY-OR-CODE... to next|previous day\" "
       "(or to next|previous WEEKDAY)"},
      {"KING Apr 27 moved on Sun to last day = x",
       "expected \"next\" or \"previous\" after \"to\", found \"last\""},
      {"KING Apr 27 moved on Sun to next week = x",
       "expected \"day\" or a weekday, found \"week\""},
      {"MOTH last Sun May moved on PENT to next Sun = x",
       "no weekday and no occasion listed before it: \"PENT\""},
      {"KING Apr 27 moved on Sun to previous Sun = x",
       "the move leaves no day to move to"},
      {"ALL7 Jan 1 moved on Mon Tue Wed Thu Fri Sat Sun to next day = x",
       "the move leaves no day to move to"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    OccasionList list;
    std::vector<std::string> errors;
    EXPECT_FALSE(parseOccasionList(std::string("# first\n") + c.line,
                                   "board.occ", &list, &errors));
    // One bad line gives one message even if several things in it could be complained about. The
    // ASSERT also guards the errors[0] that follows.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], std::string("board.occ line 2: ") + c.error);
    EXPECT_TRUE(list.rules.empty());
  }
}

// Titles in any language: up to 17 characters are centred in 17, counted
// as characters, not bytes; a longer one, up to 37, stays as written.
TEST(OccasionRulesTest, TitlesAreCountedInCharacters) {
  // "Noël" is 4 characters in 5 bytes: 13 blanks remain, 6 on the left and 7 on the right.
  // Counting bytes would give 6 and 6. "Рождество Христово" has 18 characters, one too many for
  // centring, and the Spanish title has 37, the longest allowed.
  const struct {
    const char* title;
    const char* stored;
  } kCases[] = {
      {"Noël", "      Noël       "},
      {"Новый год", "    Новый год    "},
      {"Juhannusaatto ja päivä", "Juhannusaatto ja päivä"},
      {"Рождество Христово", "Рождество Христово"},
      {"Día de la Hispanidad y del Pilar 1234",
       "Día de la Hispanidad y del Pilar 1234"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.title);
    OccasionList list;
    std::vector<std::string> errors;
    // The joined text is a temporary that is gone after this statement; the title can be read
    // below because a rule owns its strings.
    ASSERT_TRUE(parseOccasionList(std::string("XMAS Dec 25 = x -> ") + c.title,
                                  "board.occ", &list, &errors))
        << errors.front();
    EXPECT_EQ(list.rules.at(0).title, c.stored);
  }
  OccasionList list;
  std::vector<std::string> errors;
  // The longest accepted title with one more character, 38 in all, is refused.
  EXPECT_FALSE(parseOccasionList(
      "XMAS Dec 25 = x -> Día de la Hispanidad y del Pilar 12345", "board.occ",
      &list, &errors));
  EXPECT_EQ(errors, std::vector<std::string>{
                        "board.occ line 1: countdown title \"Día de la "
                        "Hispanidad y del Pilar 12345\" is longer than 37 "
                        "characters"});
}

// A move names codes listed above it; every rule under the code counts, and
// one listed later, or in no list, is refused.
TEST(OccasionRulesTest, MovesNameTheOccasionsListedBefore) {
  OccasionList list;
  std::vector<std::string> errors;
  ASSERT_TRUE(
      parseOccasionList("MAYD May 1 until 1999 = a\n"
                        "MAYD May 2 from 2000 = a\n"
                        "OTHR May 3 = b\n"
                        "LATE May 1 moved on Sat MAYD to next day = c\n",
                        "m.occ", &list, &errors));
  // This refers into the list, so read through it before the second parse below, which fills the
  // same list anew.
  const DateMove& move = list.rules[3].when.move;
  EXPECT_EQ(move.kind, DateMove::Kind::kMoved);
  // Saturday is weekday 6, so a move on "Sat" alone has just bit 6 set; the code beside it goes to
  // `occasions` and leaves no bit here.
  EXPECT_EQ(move.weekdays, 1u << 6);
  // MAYD stands on two lines and both are taken, in list order; OTHR is listed before the move too
  // but is not named by it.
  ASSERT_EQ(move.occasions.size(), 2u);
  // The whole WHEN is carried over, year bounds included, so the move can tell that May 1 counts
  // until 1999 and May 2 from 2000.
  EXPECT_EQ(move.occasions[0], list.rules[0].when);
  EXPECT_EQ(move.occasions[1], list.rules[1].when);
  // The list passed in still holds a LATE rule from the parse above, yet the name is refused: what
  // counts is the text being read, and there LATE comes a line too late.
  EXPECT_FALSE(
      parseOccasionList("EARL May 1 moved on LATE to next day = c\n"
                        "LATE May 2 = d\n",
                        "m.occ", &list, &errors));
  EXPECT_EQ(errors.back(),
            "m.occ line 1: no weekday and no occasion listed before it: "
            "\"LATE\"");
}

// A table's rows follow its rule up to "until"; a bad row drops the rule
// and the lines after it are rules again.
TEST(OccasionRulesTest, TablesTakeTheirRowsUpToUntil) {
  OccasionList list;
  std::vector<std::string> errors;
  ASSERT_TRUE(
      parseOccasionList("MATA table = Matariki -> Matariki\n"
                        "  2022 Jun 24\n"
                        "  # a comment inside\n"
                        "  2023 Jul 14\n"
                        "until 2052\n"
                        "NEWY Jan 1 = New Year\n",
                        "t.occ", &list, &errors));
  ASSERT_EQ(list.rules.size(), 2u);
  EXPECT_EQ(list.rules[0].when.table,
            (std::vector<CivilDate>{{2022, 6, 24}, {2023, 7, 14}}));
  // The rule gives no "from", so its first year is that of its first row. Its last year comes from
  // the "until" line and may lie well past the last row, here 2052 against 2023.
  EXPECT_EQ(list.rules[0].when.fromYear, 2022);
  EXPECT_EQ(list.rules[0].when.untilYear, 2052);
  EXPECT_EQ(list.rules[1].code, "NEWY");

  // Whole vectors are compared, so these cases also fix the number and order of messages. A
  // missing "until" is reported at the rule's own line, other faults at the row or end line where
  // they show. In the Feb 29 case the sole row is bad, but the end line draws no second message
  // about a table without rows.
  const struct {
    const char* text;
    std::vector<std::string> errors;
  } kCases[] = {
      {"MATA table = m\n  2022 Jun 24\n",
       {"t.occ line 1: the table has no "
        "\"until YEAR\" line after its "
        "rows"}},
      {"MATA table = m\nuntil 2052\n",
       {"t.occ line 2: bad end of the table \"until 2052\" (until a year no "
        "earlier than its last row), or a table without rows"}},
      {"MATA table = m\n  2022 Jun 24\nuntil 2021\n",
       {"t.occ line 3: bad end of the table \"until 2021\" (until a year no "
        "earlier than its last row)"}},
      {"MATA table = m\n  2023 Feb 29\nuntil 2023\n",
       {"t.occ line 2: bad table row \"2023 Feb 29\" (YEAR MONTH DAY, a date "
        "that exists, or until YEAR)"}},
      {"MATA table = m\n  2023 Jul 14\n  2022 Jun 24\nuntil 2023\n",
       {"t.occ line 3: table row \"2022 Jun 24\" is not after the row before "
        "it"}},
      {"MATA table until 2020 = m\n  2022 Jun 24\nuntil 2023\n",
       {"t.occ line 3: the year bounds leave no year of the table"}},
      // Each bad row is one error; the rows after it are still rows.
      {"MATA table = m\n  2022 Jnu 24\n  2023 Jul 14\n  2024 Jun 31\n"
       "until 2024\n",
       {"t.occ line 2: bad table row \"2022 Jnu 24\" (YEAR MONTH DAY, a date "
        "that exists, or until YEAR)",
        "t.occ line 4: bad table row \"2024 Jun 31\" (YEAR MONTH DAY, a date "
        "that exists, or until YEAR)"}},
      // A rule ends a table that has no "until" and is read as a rule.
      {"MATA table = m\n  2022 Jun 24\nXMAS Dez 25 = x\n",
       {"t.occ line 1: the table has no \"until YEAR\" line after its rows",
        "t.occ line 3: unknown month \"Dez\""}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> found;
    // `list` is shared on purpose with the parse above, which left two rules in it: finding it
    // empty afterwards shows that a parse drops earlier contents as well as the bad table.
    EXPECT_FALSE(parseOccasionList(c.text, "t.occ", &list, &found));
    EXPECT_EQ(found, c.errors);
    EXPECT_TRUE(list.rules.empty());
  }
}

TEST(OccasionRulesTest, ReportsEveryBadLineAndKeepsTheGoodOnes) {
  OccasionList list;
  std::vector<std::string> errors;
  // Bad lines alternate with good ones, so the parser has to go on after the first error and
  // report the second under its own number, 4.
  EXPECT_FALSE(
      parseOccasionList("XMAS Dec 25 = Christmas Day\n"
                        "BAD1 Dez 25 = x\n"
                        "NEWY Jan 1 = New Year's Day\n"
                        "BAD2 Dec 25\n",
                        "b.occ", &list, &errors));
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "b.occ line 2: unknown month \"Dez\"",
                        "b.occ line 4: expected CODE WHEN = Name, found no "
                        "\"=\""}));
  ASSERT_EQ(list.rules.size(), 2u);
  EXPECT_EQ(list.rules[1].code, "NEWY");
}

// Compares what a rule means, not where it stood: `line` is left out because formatting drops
// comments and blank lines, which moves the rules up. `when` is compared member by member, down to
// table rows and the occasions inside a move. An ASSERT here returns from this helper alone, so
// the caller carries on.
void expectSameRules(const OccasionList& a, const OccasionList& b) {
  ASSERT_EQ(a.rules.size(), b.rules.size());
  for (std::size_t i = 0; i < a.rules.size(); ++i) {
    SCOPED_TRACE(a.rules[i].code);
    EXPECT_EQ(a.rules[i].code, b.rules[i].code);
    EXPECT_EQ(a.rules[i].when, b.rules[i].when);
    EXPECT_EQ(a.rules[i].name, b.rules[i].name);
    EXPECT_EQ(a.rules[i].title, b.rules[i].title);
    EXPECT_EQ(a.rules[i].countdownMonths, b.rules[i].countdownMonths);
  }
}

TEST(OccasionRulesTest, FormattedListsReadBackToTheSameRules) {
  OccasionList own;
  std::vector<std::string> errors;
  // The codes, dates and names differ in length so that the column check at the end has something
  // to align, and "+1 -3" must survive as two offsets, not be summed to -2.
  ASSERT_TRUE(parseOccasionList(
      "BDAY Mar 14 = the board's birthday -> Board Birthday [in Nov-Feb]\n"
      "PURIM 14 Adar II in 2024 = Purim\n"
      "X1 Sat before Easter +1 -3 = odd -> Odd [in Mar]\n",
      "own", &own, &errors));
  OccasionList forms;
  // PENT has to come first, since MOTH and BOXS name it in their moves. Words in odd case, an
  // offset of +0 and a table whose "from" is later than its first row are all accepted, and must
  // come back as equal rules.
  ASSERT_TRUE(parseOccasionList(
      "PENT Easter +49 = Pentecost\n"
      "MOTH last Sun May moved on PENT to next Sun = Mothers' Day\n"
      "BOXS Dec 26 +0 substitute on sat SUN PENT to previous Mon until 2030 "
      "= odd\n"
      "MIDS fri BETWEEN jun 19 AND jun 25 from 1953 = Midsummer Eve\n"
      "OEAS Orthodox Easter -2 = Good Friday\n"
      "OXMS julian dec 25 = Christmas -> Christmas\n"
      "MATA table from 2023 = Matariki -> Matariki\n"
      "  2022 Jun 24\n"
      "  2023 Jul 14\n"
      "  until 2052\n",
      "forms", &forms, &errors))
      << errors.front();
  for (const BuiltinList& builtin : builtinLists()) {
    SCOPED_TRACE(builtin.name);
    OccasionList original;
    ASSERT_TRUE(
        parseOccasionList(builtin.text, builtin.name, &original, &errors))
        << errors.front();
    for (const OccasionList* list : {&original, &own, &forms}) {
      const std::string text = formatOccasionList(*list);
      OccasionList again;
      // On failure the formatted text is printed too, because the line number in the message
      // refers to that text and not to the list it came from.
      ASSERT_TRUE(parseOccasionList(text, "again", &again, &errors))
          << errors.front() << "\n"
          << text;
      expectSameRules(*list, again);
      // And written out again, the same bytes.
      EXPECT_EQ(formatOccasionList(again), text);
    }
  }
  // A table's rows follow its rule, indented, and its end.
  const std::string formatted = formatOccasionList(forms);
  // The row of 2022 is written although the rule holds from 2023, as dropping it would change the
  // table on the next read. The name column fits the longest name that has a title: "Christmas"
  // has 9 characters, so "Matariki" with 8 gets one blank more before "->". The title itself is
  // written without the blanks it was centred with.
  EXPECT_NE(formatted.find("= Matariki  -> Matariki\n"
                           "  2022 Jun 24\n"
                           "  2023 Jul 14\n"
                           "  until 2052\n"),
            std::string::npos)
      << formatted;
  // Code, date and name in columns; the date's column fits the longest.
  EXPECT_EQ(formatOccasionList(own),
            "BDAY   Mar 14                  = the board's birthday -> Board "
            "Birthday [in Nov-Feb]\n"
            "PURIM  14 Adar II in 2024      = Purim\n"
            "X1     Sat before Easter +1 -3 = odd                  -> Odd [in "
            "Mar]\n");
}

}  // namespace
}  // namespace kalendo
