/*
 * Checks parseDropFile and namedSocketHandle against drop files built in memory as strings; a path
 * serves only as a name, and nothing is opened on disk. Helper functions join rows into file
 * contents, and shared constants hold a well-formed sample of each layout. Each test walks a table
 * of cases, pairing a path and contents with the fields, the message or the handle expected. The
 * broken samples are mostly cut or patched from the good ones, so a change to a shared sample can
 * shift the line numbers and counts that the error cases spell out.
 */
#include "door/drop_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalendo {
namespace {

// Samples of each kind, as a host writes them, CR LF line ends.
std::string lines(std::initializer_list<const char*> rows) {
  // Every row gets its own line end, the last one too. The parser must not count an empty line
  // after it: the cut sample of eight full rows below is expected to report 8 lines, not 9.
  std::string text;
  for (const char* row : rows) text += std::string(row) + "\r\n";
  return text;
}

const std::string kDoor32 = lines({"0", "-1", "38400", "Test Host 1.0", "7",
                                   "Ada Real", "ada", "50", "42", "1", "3"});
const std::string kDoor32Socket =
    lines({"2", "812", "0", "Host", "1", "Bo Real", "", "50", "10", "0", "12"});
const std::string kDoor32Serial =
    lines({"1", "3", "2400", "Host", "1", "Cy", "cy", "10", "5", "1", "1"});
const std::string kDoor32Enigma =
    lines({"2", "-1", "0", "Host", "1", "Di", "di", "10", "5", "1", "4"});

std::string doorSys(const char* graphics, const char* seconds) {
  return lines({"COM0:", "0", "8",          "5",     "0",  "Y",      "N",
                "N",     "N", "Eve Caller", "Here",  "",   "",       "",
                "10",    "3", "01/02/27",   seconds, "30", graphics, "24"});
}

const std::string kDorinfo =
    lines({"Board", "Sys", "Op", "COM0", "0 BAUD,N,8,1", "0", "FRED", "BLOGGS",
           "Town", "1", "30", "20", "-1"});
const std::string kChain = lines(
    {"27", "EDITOR", "Bob Marx", "", "25", "M", "100", "10/14/91", "80", "25",
     "255", "0", "0", "0", "0", "900.000", "C:\\GFILES\\", "C:\\DATA\\"});

TEST(DropFileTest, ReadsEachKind) {
  struct Case {
    const char* path;
    std::string contents;
    DropFileKind kind;
    const char* name;
    CallerTerminal terminal;
    long long seconds;
    int node;
    Connection connection;
  };
  // The names vary in case and in path separator, since only the upper-cased last part decides the
  // kind. One DORINFO sample under three names yields three nodes: 1, 7, and for the letter B 10 +
  // 1 = 11. The graphics mode "ng" is in lower case because the reader upper-cases that line as
  // well.
  const Case cases[] = {
      {"/bbs/node3/DOOR32.SYS", kDoor32, DropFileKind::kDoor32, "ada",
       CallerTerminal::kAnsi, 42 * 60, 3, Connection::kStandardStreams},
      // No alias: the real name.
      {"door32.sys", kDoor32Socket, DropFileKind::kDoor32, "Bo Real",
       CallerTerminal::kPlain, 600, 12, Connection::kSocket},
      {"Door32.Sys", kDoor32Serial, DropFileKind::kDoor32, "cy",
       CallerTerminal::kAnsi, 300, 1, Connection::kSerial},
      // Comm type 2 with handle -1: the standard streams.
      {"DOOR32.SYS", kDoor32Enigma, DropFileKind::kDoor32, "di",
       CallerTerminal::kAnsi, 300, 4, Connection::kStandardStreams},
      {"C:\\BBS\\DOOR.SYS", doorSys("GR", "1800"), DropFileKind::kDoorSys,
       "Eve Caller", CallerTerminal::kAnsi, 1800, 5,
       Connection::kStandardStreams},
      {"door.sys", doorSys("ng", "61"), DropFileKind::kDoorSys, "Eve Caller",
       CallerTerminal::kPlain, 61, 5, Connection::kStandardStreams},
      {"DORINFO1.DEF", kDorinfo, DropFileKind::kDorinfo, "FRED BLOGGS",
       CallerTerminal::kAnsi, 20 * 60, 1, Connection::kStandardStreams},
      {"dorinfo7.def", kDorinfo, DropFileKind::kDorinfo, "FRED BLOGGS",
       CallerTerminal::kAnsi, 20 * 60, 7, Connection::kStandardStreams},
      {"DORINFOB.DEF", kDorinfo, DropFileKind::kDorinfo, "FRED BLOGGS",
       CallerTerminal::kAnsi, 20 * 60, 11, Connection::kStandardStreams},
      {"chain.txt", kChain, DropFileKind::kChainTxt, "EDITOR",
       CallerTerminal::kPlain, 900, 1, Connection::kStandardStreams},
  };
  for (const Case& c : cases) {
    // A fresh object for each case, so that no field left by the case before can satisfy a check.
    DropFile drop;
    std::string error;
    // A failed parse leaves the defaults in `drop`, so the test stops here instead of reporting
    // each field as wrong.
    ASSERT_TRUE(parseDropFile(c.path, c.contents, &drop, &error))
        << c.path << ": " << error;
    EXPECT_EQ(drop.kind, c.kind) << c.path;
    EXPECT_EQ(drop.callerName, c.name) << c.path;
    EXPECT_EQ(drop.terminal, c.terminal) << c.path;
    // `secondsLeft` is optional, and an empty one equals no number, so this also fails when a
    // reader forgets to set it.
    EXPECT_EQ(drop.secondsLeft, c.seconds) << c.path;
    EXPECT_EQ(drop.node, c.node) << c.path;
    // Only the DOOR32.SYS reader sets the connection; the other kinds keep the default, standard
    // streams.
    EXPECT_EQ(drop.connection, c.connection) << c.path;
  }
}

TEST(DropFileTest, NamesTheFileAndTheLineOfABrokenOne) {
  std::string shortDoor32 = kDoor32.substr(0, kDoor32.find("42\r\n"));
  std::string badComm = "x" + kDoor32.substr(1);
  std::string chainTxt = kChain;
  // The number stops at the x, which is no decimal point, so the allowance for a fraction does not
  // apply and the line is refused.
  chainTxt.replace(chainTxt.find("900.000"), 7, "9x0");
  struct Case {
    const char* path;
    std::string contents;
    const char* error;
  };
  // The expected texts are exact, so rewording a message means changing them here. The upper limit
  // 31622400 is 24 * 60 * 366 minutes times 60. The first 40 bytes of the DORINFO sample are six
  // whole lines (39 bytes) and the F of the seventh; that stub counts as a line, hence 8 is
  // missing. The sample with a NUL gives its length, 8, because a string built from the literal
  // alone would end before that byte. The last two cases have well-formed contents and fail by
  // name alone.
  const Case cases[] = {
      {"DOOR32.SYS", shortDoor32,
       "\"DOOR32.SYS\", line 9: missing: DOOR32.SYS has at least 11 lines, "
       "this one 8"},
      {"DOOR32.SYS", badComm,
       "\"DOOR32.SYS\", line 1: \"x\" is not a comm type (a number from 0 to "
       "2)"},
      {"DOOR32.SYS", "",
       "\"DOOR32.SYS\", line 1: missing: DOOR32.SYS has at least 11 lines, "
       "this one 0"},
      {"DOOR.SYS", doorSys("RIP", "60"),
       "\"DOOR.SYS\", line 20: \"RIP\" is not a graphics mode (GR, NG or 7E)"},
      {"DOOR.SYS", doorSys("GR", "-5"),
       "\"DOOR.SYS\", line 18: \"-5\" is not the seconds left (a number from "
       "0 to 31622400)"},
      {"DORINFO1.DEF", kDorinfo.substr(0, 40),
       "\"DORINFO1.DEF\", line 8: missing: DORINFOn.DEF has at least 12 "
       "lines, this one 7"},
      {"CHAIN.TXT", chainTxt,
       "\"CHAIN.TXT\", line 16: \"9x0\" is not the seconds left (a number "
       "from 0 to 31622400)"},
      {"DOOR32.SYS", std::string("0\r\n-1\r\n\0", 8),
       "\"DOOR32.SYS\": holds a NUL byte, not a drop file"},
      {"DORINFO0.DEF", kDorinfo,
       "\"DORINFO0.DEF\": not a drop file's name (DOOR32.SYS, DOOR.SYS, "
       "DORINFOn.DEF or CHAIN.TXT)"},
      {"EXITINFO.BBS", kDoor32,
       "\"EXITINFO.BBS\": not a drop file's name (DOOR32.SYS, DOOR.SYS, "
       "DORINFOn.DEF or CHAIN.TXT)"},
  };
  for (const Case& c : cases) {
    DropFile drop;
    // A marker for the rule that a failed parse leaves the caller's object alone: parseDropFile
    // fills a local one and moves it out only on success.
    drop.callerName = "untouched";
    std::string error;
    EXPECT_FALSE(parseDropFile(c.path, c.contents, &drop, &error)) << c.path;
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(drop.callerName, "untouched") << c.path;
  }
}

// Drop files laid out as each host's own writer lays them out (the field
// order and the values it puts there, our own sample users): what kaldoor
// takes from each, for the README's door entries. No host writes a line that
// says the terminal is UTF-8: 1 or 0 (GR, NG or 7E) is all they say.
TEST(DropFileTest, ReadsEachHostsDropFiles) {
  // Unlike lines() above, this takes the line end as an argument, as some of these hosts end lines
  // with LF and others with CR LF.
  const auto file = [](std::initializer_list<const char*> rows,
                       const char* end) {
    std::string text;
    for (const char* row : rows) text += std::string(row) + end;
    return text;
  };
  // DOOR.SYS's 52 lines from a host: the name on line 10, the seconds left
  // on 18, the graphics mode on 20.
  const auto doorSys = [&](const char* node, const char* name,
                           const char* seconds, const char* graphics,
                           const char* end) {
    // These are the 20 lines the reader looks at; 32 rows of "0" then fill the file up to 52. This
    // lambda hides the function of the same name above and takes the seconds before the graphics
    // mode, the other way round. All are C strings, so a swapped pair still compiles.
    std::vector<std::string> rows = {
        "COM1:", "38400", "8",        node,    "38400", "Y",     "Y",
        "Y",     "Y",     name,       "Town",  "",      "",      "",
        "50",    "12",    "01/02/27", seconds, "42",    graphics};
    while (rows.size() < 52) rows.push_back("0");
    std::string text;
    for (const std::string& row : rows) text += row + end;
    return text;
  };
  struct Case {
    const char* host;
    const char* path;
    std::string contents;
    const char* name;
    CallerTerminal terminal;
    long long seconds;
    int node;
    Connection connection;
  };
  // Directories such as node3 play no part in the result: the node comes from the contents, or
  // stays 1 for CHAIN.TXT, which has none. The COM1: on the first line of DOOR.SYS does not make
  // the connection serial either, as its reader never looks there.
  const Case cases[] = {
      // Synchronet, Standard I/O: comm type 0 and -1; a native program's
      // lines end in LF alone.
      {"Synchronet stdio", "/sbbs/node3/DOOR32.SYS",
       file({"0", "-1", "38400", "Synchronet BBS for Linux Version 3.19a", "7",
             "Ada Lovelace", "Ada", "50", "42", "1", "3"},
            "\n"),
       "Ada", CallerTerminal::kAnsi, 42 * 60, 3, Connection::kStandardStreams},
      // Synchronet, Socket I/O: comm type 2 and a copy of the socket.
      {"Synchronet socket", "/sbbs/node3/door32.sys",
       file({"2", "17", "38400", "Synchronet BBS for Linux Version 3.19a", "7",
             "Ada Lovelace", "Ada", "50", "42", "0", "3"},
            "\n"),
       "Ada", CallerTerminal::kPlain, 42 * 60, 3, Connection::kSocket},
      // Synchronet's DOOR.SYS: 7E for a terminal without extended ASCII.
      {"Synchronet DOOR.SYS", "/sbbs/node2/DOOR.SYS",
       doorSys("2", "Ada", "2520", "7E", "\n"), "Ada", CallerTerminal::kPlain,
       2520, 2, Connection::kStandardStreams},
      // Synchronet's CHAIN.TXT: the user's fields in capitals, the seconds
      // left a whole number.
      {"Synchronet CHAIN.TXT", "/sbbs/node1/CHAIN.TXT",
       file({"7",
             "ADA",
             "ADA LOVELACE",
             "",
             "36",
             "F",
             "0",
             "12/24/26",
             "80",
             "24",
             "50",
             "0",
             "0",
             "1",
             "1",
             "2520",
             "/sbbs/node1/",
             "/sbbs/data/",
             "node.log",
             "38400",
             "1",
             "Board",
             "Sysop",
             "0",
             "0",
             "0",
             "0",
             "0",
             "0",
             "8N1"},
            "\n"),
       "ADA", CallerTerminal::kAnsi, 2520, 1, Connection::kStandardStreams},
      // ENiGMA½: comm type 2 with -1 for its standard streams, always ANSI,
      // 546 minutes, the file name in lower case.
      {"ENiGMA½", "/enigma-bbs/drop/node4/door32.sys",
       file({"2", "-1", "115200", "Board", "1", "Ada Lovelace", "ada", "30",
             "546", "1", "4"},
            "\r\n"),
       "ada", CallerTerminal::kAnsi, 546 * 60, 4, Connection::kStandardStreams},
      {"ENiGMA½ DOOR.SYS", "/enigma-bbs/drop/node4/DOOR.SYS",
       doorSys("4", "Ada Lovelace", "15360", "GR", "\r\n"), "Ada Lovelace",
       CallerTerminal::kAnsi, 15360, 4, Connection::kStandardStreams},
      // Mystic on Windows: comm type 2 and the caller's socket handle.
      {"Mystic Windows", "C:\\mystic\\temp1\\door32.sys",
       file({"2", "1234", "38400", "Mystic 1.10", "1", "Ada Lovelace", "Ada",
             "20", "60", "1", "1"},
            "\r\n"),
       "Ada", CallerTerminal::kAnsi, 3600, 1, Connection::kSocket},
      // Mystic's DOOR.SYS, as the README has it on Linux.
      {"Mystic DOOR.SYS", "/mystic/temp2/DOOR.SYS",
       doorSys("2", "Ada Lovelace", "3600", "NG", "\n"), "Ada Lovelace",
       CallerTerminal::kPlain, 3600, 2, Connection::kStandardStreams},
      // WWIV on Linux: comm type 0, whatever the handle; lower-case names.
      {"WWIV", "/wwiv/e/1/temp/door32.sys",
       file({"0", "0", "38400", "WWIV 5.7", "999999", "Ada Lovelace", "ADA",
             "50", "59", "1", "1"},
            "\n"),
       "ADA", CallerTerminal::kAnsi, 59 * 60, 1, Connection::kStandardStreams},
      {"WWIV chain.txt", "/wwiv/e/1/temp/chain.txt",
       file({"1",
             "ADA",
             "Ada Lovelace",
             "",
             "36",
             "F",
             "0",
             "12/24/26",
             "80",
             "25",
             "50",
             "0",
             "1",
             "0",
             "1",
             "3540.000",
             "/wwiv/gfiles/",
             "/wwiv/data/",
             "SYSOP.1",
             "KB",
             "1",
             "Board",
             "Sysop",
             "0",
             "0",
             "0",
             "0",
             "0",
             "0",
             "8N1"},
            "\n"),
       "ADA", CallerTerminal::kPlain, 3540, 1, Connection::kStandardStreams},
  };
  for (const Case& c : cases) {
    DropFile drop;
    std::string error;
    // The host's name goes into every failure message, because several hosts share the same file
    // name.
    ASSERT_TRUE(parseDropFile(c.path, c.contents, &drop, &error))
        << c.host << ": " << error;
    EXPECT_EQ(drop.callerName, c.name) << c.host;
    EXPECT_EQ(drop.terminal, c.terminal) << c.host;
    EXPECT_EQ(drop.secondsLeft, c.seconds) << c.host;
    EXPECT_EQ(drop.node, c.node) << c.host;
    EXPECT_EQ(drop.connection, c.connection) << c.host;
  }
}

// The socket that a DOOR32.SYS names, for a line to the caller when the
// rest of the file is broken.
TEST(DropFileTest, FindsTheSocketThatABrokenDoor32Names) {
  struct Case {
    const char* path;
    std::string contents;
    std::optional<long long> handle;
  };
  const Case cases[] = {
      {"DOOR32.SYS", kDoor32Socket, 812},
      {"door32.sys", lines({"2", "7", "0", "Host"}), 7},  // too short
      {"DOOR32.SYS", lines({"2", "5", "", "", "", "", "", "", "soon"}), 5},
      {"DOOR32.SYS", kDoor32Enigma, std::nullopt},  // handle -1
      {"DOOR32.SYS", kDoor32Serial, std::nullopt},
      {"DOOR32.SYS", kDoor32, std::nullopt},
      {"DOOR32.SYS", lines({"2"}), std::nullopt},
      {"DOOR32.SYS", lines({"2", "socket"}), std::nullopt},
      {"DOOR32.SYS", "", std::nullopt},
      {"DOOR.SYS", kDoor32Socket, std::nullopt},  // not a DOOR32.SYS
  };
  for (const Case& c : cases) {
    // Both sides are optionals, so an expected nullopt matches only an empty result and a handle
    // matches only that same number.
    EXPECT_EQ(namedSocketHandle(c.path, c.contents), c.handle)
        << c.path << ": " << c.contents;
  }
}

}  // namespace
}  // namespace kalendo
