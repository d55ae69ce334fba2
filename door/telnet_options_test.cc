#include "door/telnet_options.h"

#include <gtest/gtest.h>

#include <string>

namespace kalendo {
namespace {

using namespace std::string_literals;

// Telnet's bytes by name, to keep the table readable.
const std::string kIac = "\xff", kWill = "\xfb", kWont = "\xfc", kDo = "\xfd",
                  kDont = "\xfe", kSb = "\xfa", kSe = "\xf0";
const std::string kEcho = "\x01", kSga = "\x03", kTtype = "\x18",
                  kNaws = "\x1f", kBinary = "\x00"s;

// What the door sends back for `bytes`, fed one at a time to one reader.
std::string answersTo(const std::string& bytes) {
  TelnetOptions options;
  std::string answers;
  for (char byte : bytes)
    answers += options.feed(static_cast<unsigned char>(byte));
  return answers;
}

TEST(TelnetOptionsTest, AnswersEachRequestOnceAndRefusesWhatItDoesNot) {
  struct Case {
    std::string name, bytes, answers;
  };
  const Case cases[] = {
      {"keys alone", "abc\r\n\x1b[C", ""},
      {"an option the door does", kIac + kDo + kEcho, kIac + kWill + kEcho},
      {"asked twice: one answer", kIac + kDo + kSga + kIac + kDo + kSga,
       kIac + kWill + kSga},
      {"binary both ways", kIac + kDo + kBinary + kIac + kWill + kBinary,
       kIac + kWill + kBinary + kIac + kDo + kBinary},
      {"an option the door does not", kIac + kDo + kTtype,
       kIac + kWont + kTtype},
      {"offered by the client, refused", kIac + kWill + kNaws,
       kIac + kDont + kNaws},
      {"refused each time it is asked",
       kIac + kWill + kNaws + kIac + kWill + kNaws,
       kIac + kDont + kNaws + kIac + kDont + kNaws},
      {"stop what is off: no answer",
       kIac + kDont + kEcho + kIac + kWont + kSga, ""},
      {"stop what is on", kIac + kDo + kEcho + kIac + kDont + kEcho,
       kIac + kWill + kEcho + kIac + kWont + kEcho},
      {"client stops its own", kIac + kWill + kSga + kIac + kWont + kSga,
       kIac + kDo + kSga + kIac + kDont + kSga},
      // A subnegotiation's bytes are no requests, even ones that look so;
      // IAC IAC is a data byte.
      {"subnegotiation",
       kIac + kSb + kTtype + kDo + kEcho + kIac + kIac + kIac + kSe + kIac +
           kDo + kTtype,
       kIac + kWont + kTtype},
      {"data 0xFF", kIac + kIac + kDo + kEcho, ""},
      {"split between other bytes", "x" + kIac + "y" + kIac + kDo + "z",
       ""s + kIac + kWont + "z"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(answersTo(c.bytes), c.answers) << c.name;
  }
}

TEST(TelnetOptionsTest, DoublesTheDataByte0xFF) {
  EXPECT_EQ(telnetData("a\xff"
                       "b\xff\xff"),
            "a\xff\xff"
            "b\xff\xff\xff\xff");
  EXPECT_EQ(telnetData("\x1b[2J\xdb"), "\x1b[2J\xdb");
  EXPECT_EQ(telnetData(""), "");
}

}  // namespace
}  // namespace kalendo
