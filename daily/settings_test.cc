#include "daily/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "testing/temporary_directory.h"

namespace kalendo {
namespace {

using testing::TemporaryDirectory;
using testing::writeFile;

TEST(SettingsTest, ReadsNamesAndValues) {
  struct Case {
    const char* name;
    std::string contents;
    Dialect dialect;
    std::string screenExtension;
  } kCases[] = {
      {"empty file keeps the defaults", "", Dialect::kAtCodes, ".BBS"},
      {"comments and blank lines",
       "; a comment\r\n  # another\r\n\r\n \t \r\n;dialect = nonsense\r\n",
       Dialect::kAtCodes, ".BBS"},
      {"both, CR LF", "dialect = ansi\r\nscreen-extension = .ANS\r\n",
       Dialect::kAnsi, ".ANS"},
      {"blanks trimmed, bare LF, no final line end",
       "\t dialect\t=  ansi-utf8 \n screen-extension=.asc", Dialect::kAnsiUtf8,
       ".asc"},
      {"every dialect name reaches its own", "dialect = wwiv\n", Dialect::kWwiv,
       ".BBS"},
      {"last one listed", "dialect=plain", Dialect::kPlain, ".BBS"},
      {"eight characters after the dot", "screen-extension = .MSG_a-Bz",
       Dialect::kAtCodes, ".MSG_a-Bz"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Settings settings;
    std::string error;
    ASSERT_TRUE(parseSettings(c.contents, &settings, &error)) << error;
    EXPECT_EQ(settings.dialect, c.dialect);
    EXPECT_EQ(settings.screenExtension, c.screenExtension);
  }
}

TEST(SettingsTest, ErrorsNameTheLineAndLeaveTheSettingsAlone) {
  struct Case {
    std::string contents;
    std::string error;
  } kCases[] = {
      {"; settings\r\n\r\ndialekt = ansi\r\n",
       "KALENDO.INI line 3: unknown setting \"dialekt\""},
      {"Dialect = ansi\n", "KALENDO.INI line 1: unknown setting \"Dialect\""},
      {"= ansi\n", "KALENDO.INI line 1: unknown setting \"\""},
      {"dialect = ansi\ndialect ansi\n",
       "KALENDO.INI line 2: expected name = value, got \"dialect ansi\""},
      {"dialect = ansi\n\ndialect = ansi\n",
       "KALENDO.INI line 3: dialect is already set on line 1"},
      {"dialect = ANSI\n",
       "KALENDO.INI line 1: bad value \"ANSI\" for dialect (one of at-codes, "
       "pcboard, synchronet, mystic, renegade, wwiv, ansi, ansi-utf8, "
       "plain)"},
      {"dialect =\n",
       "KALENDO.INI line 1: bad value \"\" for dialect (one of at-codes, "
       "pcboard, synchronet, mystic, renegade, wwiv, ansi, ansi-utf8, "
       "plain)"},
      {"dialect = ansi ; callers use ANSI\n",
       "KALENDO.INI line 1: bad value \"ansi ; callers use ANSI\" for dialect "
       "(one of at-codes, pcboard, synchronet, mystic, renegade, wwiv, ansi, "
       "ansi-utf8, plain)"},
      {"dialect = ansi\x1b[2J\n",
       "KALENDO.INI line 1: bad value \"ansi\\x1B[2J\" for dialect (one of "
       "at-codes, pcboard, synchronet, mystic, renegade, wwiv, ansi, "
       "ansi-utf8, plain)"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.contents);
    Settings settings;
    settings.screenExtension = ".KEEP";
    std::string error;
    EXPECT_FALSE(parseSettings(c.contents, &settings, &error));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(settings.dialect, Dialect::kAtCodes);
    EXPECT_EQ(settings.screenExtension, ".KEEP");
  }
}

TEST(SettingsTest, ScreenExtensionMustBeADotAndAShortName) {
  for (const char* bad :
       {"BBS", ".", ".BB1", ".ABCDEFGHI", "./../x", ".A B", ".B\\S", "..BBS"}) {
    SCOPED_TRACE(bad);
    Settings settings;
    std::string error;
    EXPECT_FALSE(parseSettings(std::string("screen-extension = ") + bad,
                               &settings, &error));
    EXPECT_NE(error.find("KALENDO.INI line 1: bad value"), std::string::npos)
        << error;
  }
}

TEST(SettingsTest, EveryRowsDefaultIsAcceptedAndIsTheDefault) {
  for (const SettingRow& row : settingRows()) {
    SCOPED_TRACE(row.name);
    Settings fromDefault;
    fromDefault.screenExtension = ".OTHER";
    fromDefault.dialect = Dialect::kPlain;
    std::string error;
    ASSERT_TRUE(parseSettings(
        std::string(row.name) + " = " + std::string(row.defaultValue),
        &fromDefault, &error))
        << error;
  }
  Settings defaults;
  std::string error;
  std::string all;
  for (const SettingRow& row : settingRows()) {
    all += std::string(row.name) + " = " + std::string(row.defaultValue) + "\n";
  }
  Settings read;
  read.dialect = Dialect::kPlain;
  read.screenExtension = ".OTHER";
  ASSERT_TRUE(parseSettings(all, &read, &error)) << error;
  EXPECT_EQ(read.dialect, defaults.dialect);
  EXPECT_EQ(read.screenExtension, defaults.screenExtension);
}

TEST(SettingsTest, MissingFileMeansDefaults) {
  TemporaryDirectory directory;
  Settings settings;
  std::string error;
  EXPECT_TRUE(readSettings(directory.file("KALENDO.INI"), &settings, &error));
  EXPECT_EQ(settings.dialect, Dialect::kAtCodes);
  EXPECT_EQ(settings.screenExtension, ".BBS");
}

TEST(SettingsTest, ReadsAFileAndRefusesWhatIsNotOne) {
  TemporaryDirectory directory;
  const std::string path = directory.file("KALENDO.INI");
  Settings settings;
  std::string error;

  writeFile(path, "dialect = mystic\r\n");
  ASSERT_TRUE(readSettings(path, &settings, &error)) << error;
  EXPECT_EQ(settings.dialect, Dialect::kMystic);

  // Exactly the largest size is read; one byte more is refused.
  std::string largest(kSettingsMaximumSize - 16, ';');
  largest += "\ndialect = wwiv\n";
  largest.resize(kSettingsMaximumSize, ' ');
  writeFile(path, largest);
  ASSERT_TRUE(readSettings(path, &settings, &error)) << error;
  EXPECT_EQ(settings.dialect, Dialect::kWwiv);
  writeFile(path, largest + " ");
  EXPECT_FALSE(readSettings(path, &settings, &error));
  EXPECT_EQ(error, "cannot read \"" + path + "\": it is larger than 1024 KiB");

  std::remove(path.c_str());
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  // Would wait for a writer for ever if it were opened.
  EXPECT_FALSE(readSettings(path, &settings, &error));
  EXPECT_EQ(error, "cannot read \"" + path + "\": it is not a regular file");

  std::remove(path.c_str());
  ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
  EXPECT_FALSE(readSettings(path, &settings, &error));
  EXPECT_EQ(error, "cannot read \"" + path + "\": it is not a regular file");
  EXPECT_EQ(settings.dialect, Dialect::kWwiv);
}

}  // namespace
}  // namespace kalendo
