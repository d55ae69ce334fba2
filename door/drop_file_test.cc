#include "door/drop_file.h"

#include <gtest/gtest.h>

#include <string>

namespace kalendo {
namespace {

// Samples of each kind, as a host writes them, CR LF line ends.
std::string lines(std::initializer_list<const char*> rows) {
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
    DropFile drop;
    std::string error;
    ASSERT_TRUE(parseDropFile(c.path, c.contents, &drop, &error))
        << c.path << ": " << error;
    EXPECT_EQ(drop.kind, c.kind) << c.path;
    EXPECT_EQ(drop.callerName, c.name) << c.path;
    EXPECT_EQ(drop.terminal, c.terminal) << c.path;
    EXPECT_EQ(drop.secondsLeft, c.seconds) << c.path;
    EXPECT_EQ(drop.node, c.node) << c.path;
    EXPECT_EQ(drop.connection, c.connection) << c.path;
  }
}

TEST(DropFileTest, NamesTheFileAndTheLineOfABrokenOne) {
  std::string shortDoor32 = kDoor32.substr(0, kDoor32.find("42\r\n"));
  std::string badComm = "x" + kDoor32.substr(1);
  std::string chainTxt = kChain;
  chainTxt.replace(chainTxt.find("900.000"), 7, "9x0");
  struct Case {
    const char* path;
    std::string contents;
    const char* error;
  };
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
    drop.callerName = "untouched";
    std::string error;
    EXPECT_FALSE(parseDropFile(c.path, c.contents, &drop, &error)) << c.path;
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(drop.callerName, "untouched") << c.path;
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
    EXPECT_EQ(namedSocketHandle(c.path, c.contents), c.handle)
        << c.path << ": " << c.contents;
  }
}

}  // namespace
}  // namespace kalendo
