/*
 * Checks how settings move between INI text and the program's structs, and which folder the file
 * belongs in. The reading and writing tests work on an IniText in memory, so ReadSettings and
 * WriteSettings run without touching a user's file. The last test goes through the disk instead:
 * SaveSettingsFile writes, then LoadSettingsText and ReadSettings must find the same values again.
 */
#include "app/settings_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <limits>

#include "isolated_user_config.h"

namespace tavrik {
namespace {

// Returns empty bytes both for an empty file and for one that can't be opened, so a missing file
// shows up as a failed comparison in the caller, not as an error of its own.
QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ReadSettings, NoKeysGiveTheDefaults) {
  const StartSettings s = ReadSettings(IniText());
  EXPECT_EQ(s.LastFileName, "");
  EXPECT_EQ(s.ComPort, 8);
  EXPECT_EQ(s.BaudRate, 115200);
  EXPECT_EQ(s.SSCtime, 200);
  EXPECT_EQ(s.StepDEG, 1);
  EXPECT_EQ(s.ScrollDEG, 1);
  EXPECT_EQ(s.lengths.CoxaLength, 2.0f);
  EXPECT_EQ(s.lengths.FemurLength, 5.6f);
  EXPECT_EQ(s.lengths.TibiaLength, 4.2f);
  EXPECT_EQ(s.lengths.TarsLength, 2.0f);
}

TEST(ReadSettings, ReadsEveryKeyWhateverTheCaseItWasWrittenIn) {
  // Section and key names differ in case from those used elsewhere. One value has a decimal comma,
  // one has spaces around it and one has an exponent. StepValue and ScrollValue fill StepDEG and
  // ScrollDEG.
  const StartSettings s = ReadSettings(IniText(
      "[folders]\nmainlastpath=/home/me/walk.seq\n"
      "[OPTIONS]\nCOMPORT=5\nBaudRate=38400\nSSCTime=300\nStepValue=2.5\nScrollValue=3.5\n"
      "CoxaLength=3.5\nFemurLength=6,25\nTibiaLength= 4 \nTarsLength=1.5e0\n"));
  EXPECT_EQ(s.LastFileName, "/home/me/walk.seq");
  EXPECT_EQ(s.ComPort, 5);
  EXPECT_EQ(s.BaudRate, 38400);
  EXPECT_EQ(s.SSCtime, 300);
  // The pair pins the rounding down: 2.5 gives 2 and 3.5 gives 4, where rounding halves up would
  // give 3 and 4.
  EXPECT_EQ(s.StepDEG, 2);  // halves to even
  EXPECT_EQ(s.ScrollDEG, 4);
  EXPECT_EQ(s.lengths.CoxaLength, 3.5f);
  EXPECT_EQ(s.lengths.FemurLength, 6.25f);  // a file from a machine with "," reads the same
  EXPECT_EQ(s.lengths.TibiaLength, 4.0f);
  EXPECT_EQ(s.lengths.TarsLength, 1.5f);
}

// The same text goes into a 16-bit, a 32-bit and a float key, so each row shows how the types
// differ. 99999 is held at 32767 in the first but fits the other two. 1e39 is held at the limit of
// both integers, while the float falls back to its default.
TEST(ReadSettings, NumberKeysTakeTheLeadingNumberOrTheirDefault) {
  const struct {
    const char* text;
    int16_t comPort;     // default 8
    int32_t baudRate;    // default 115200
    float coxaLength;    // default 2
  } cases[] = {
      {"", 8, 115200, 2.0f},
      {"abc", 8, 115200, 2.0f},
      {"-", 8, 115200, 2.0f},
      {".", 8, 115200, 2.0f},
      {"x5", 8, 115200, 2.0f},
      {"7abc", 7, 7, 7.0f},
      {"-3", -3, -3, -3.0f},
      {".5", 0, 0, 0.5f},
      {"99999", 32767, 99999, 99999.0f},
      {"-1e12", -32768, std::numeric_limits<int32_t>::min(), -1e12f},
      {"1e39", 32767, std::numeric_limits<int32_t>::max(), 2.0f},  // beyond a 32-bit float
  };
  for (const auto& c : cases) {
    // A fresh text for each row, so a value from the row before can't hide a default.
    IniText ini;
    ini.SetValue("Options", "COMPort", c.text);
    ini.SetValue("Options", "BaudRate", c.text);
    ini.SetValue("Options", "CoxaLength", c.text);
    const StartSettings s = ReadSettings(ini);
    EXPECT_EQ(s.ComPort, c.comPort) << c.text;
    EXPECT_EQ(s.BaudRate, c.baudRate) << c.text;
    EXPECT_EQ(s.lengths.CoxaLength, c.coxaLength) << c.text;
  }
}

TEST(AppFolder, EndsWithExactlyOneSeparator) {
  EXPECT_EQ(AppFolder("/opt/tavrik"), "/opt/tavrik/");
  EXPECT_EQ(AppFolder("/opt/tavrik/"), "/opt/tavrik/");
  EXPECT_EQ(AppFolder("/"), "/");
}

TEST(ReadSettings, CutsTheLastFileNameTo259Characters) {
  IniText ini;
  ini.SetValue("Folders", "MainLastPath", QString(300, 'a'));
  EXPECT_EQ(ReadSettings(ini).LastFileName, QString(259, 'a'));
}

TEST(WriteSettings, WritesEveryKeyInOrderIntoAnEmptyFile) {
  ExitSettings s;
  s.ComPort = 8;
  s.BaudRate = 115200;
  s.SSCtime = 200;
  s.StepDEG = 1;
  s.ScrollDEG = 1;
  s.OffsetServo[21] = -52;
  s.OffsetServo[28] = 22;
  s.OffsetServo[29] = 54;
  IniText ini;
  WriteSettings(ini, s);
  // Compares the whole text, so key order, number format and line ends count as well as the
  // values.
  EXPECT_EQ(ini.Content().toStdString(), ReadFile(TAVRIK_TEST_DATA "/settings/defaults_after_exit.ini").toStdString());
}

TEST(WriteSettings, KeepsEveryLineItDoesNotOwn) {
  IniText ini(
      "; my robot\n"
      "[Options]\n"
      "COMPort=5\n"
      "Colour=blue\n"
      "CoxaLength=3.5\n"
      "\n"
      "[Ports]\n"
      "COM3=/dev/ttyUSB0\n"
      "[Robot]\n"
      "BodyLength=20\n"
      "Sign2=-1\n");
  ExitSettings s;
  s.ComPort = 6;
  // Without this, WriteSettings would put the struct's own robot values over BodyLength=20 and
  // Sign2=-1.
  s.robot = ReadSettings(ini).robot;  // as the program holds it
  WriteSettings(ini, s);
  const QByteArray content = ini.Content();
  // A key the section lacks is added after its last key, here BodyWidth; keys already there stay
  // in place.
  EXPECT_TRUE(content.contains("\n[Robot]\nBodyLength=20\nSign2=-1\nBodyWidth=15.4\n"));
  EXPECT_EQ(ReadSettings(ini).robot.bodyLength, 20);
  EXPECT_TRUE(content.startsWith("; my robot\n[Options]\nCOMPORT=6\nColour=blue\nCoxaLength=3.5\nBaudRate=0\n"))
      << content.toStdString();
  EXPECT_TRUE(content.contains("\n[Ports]\nCOM3=/dev/ttyUSB0\n"));
  // The old spelling must be gone: the line was rewritten as COMPORT, not joined by a second one.
  EXPECT_FALSE(content.contains("COMPort"));

  // Writing again changes nothing: every key is found where it was written.
  const QByteArray once = content;
  WriteSettings(ini, s);
  EXPECT_EQ(ini.Content(), once);
}

TEST(SettingsFolder, ASystemWideProgramKeepsItsSettingsInTheUsersFolder) {
  // "/usr/../usr/bin" counts only once its dots are resolved, and "/usrlocal/bin" shows that a
  // folder name must match whole, not just by its first letters.
  const struct {
    const char* folder;
    bool system;
  } cases[] = {
      {"/usr/bin", true},       {"/usr/local/bin/", true}, {"/bin", true},
      {"/usr/../usr/bin", true}, {"/usrlocal/bin", false}, {"/home/me/tavrik/build/bin", false},
      {"/opt/tavrik", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSystemProgramFolder(c.folder), c.system) << c.folder;
}

// Root may write in /usr/bin; the installed program must not. Nothing is read from there either.
TEST(SettingsFolder, SavingFromUsrBinWritesOnlyTheUsersFile) {
  const QString systemFile = "/usr/bin/Tavrik.ini";
  // Has to stop the test: going on would delete a file that was there before it.
  ASSERT_FALSE(QFile::exists(systemFile)) << "a settings file is already in /usr/bin";
  test::IsolatedUserConfig userConfig;
  EXPECT_EQ(SettingsFolder("/usr/bin"), UserSettingsFolder());

  ExitSettings values;
  values.ComPort = 4;
  const bool saved = SaveSettingsFile("/usr/bin", values);
  // Noted before the removal, as afterwards the check could no longer see a stray file.
  const bool leftInUsrBin = QFile::exists(systemFile);
  if (leftInUsrBin) QFile::remove(systemFile);
  EXPECT_TRUE(saved);
  EXPECT_FALSE(leftInUsrBin);
  EXPECT_TRUE(ReadFile(userConfig.settingsFile()).contains("\nCOMPORT=4\n"));
  EXPECT_EQ(ReadSettings(LoadSettingsText("/usr/bin").text).ComPort, 4);
}

}  // namespace
}  // namespace tavrik
