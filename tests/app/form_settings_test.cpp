/*
 * Checks which settings file a form loads at start-up, which one it writes when closed, and what
 * the written text keeps. The fixture supplies a fresh program folder, a separate user
 * configuration and a fake platform that names the folder. A test lays out its files before
 * Start(), because the loaded values are expected as soon as the form exists. Closing is the step
 * that saves, so a second form started afterwards shows what a restart would load.
 */
#include "app/settings_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

#include "app/form1.h"
#include "fake_platform.h"
#include "isolated_user_config.h"
#include "tools/fik.h"

namespace tavrik {
namespace {

// A file that cannot be opened gives the same empty array as an empty one, so a missing file fails
// a check for expected text instead of stopping the test.
QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening with WriteOnly empties an existing file, so the content replaces it whole. The QFile
// closes on return, which hands the bytes over before a form reads them. A failed ASSERT_TRUE
// leaves this helper only, not the calling test.
void WriteFile(const QString& path, const QByteArray& content) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
}

class FormSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    platform.programFolder = folder.path();
  }
  QString programFile() const { return folder.path() + "/Tavrik.ini"; }
  std::unique_ptr<Form1> Start() { return std::make_unique<Form1>(platform); }

  test::IsolatedUserConfig userConfig;
  QTemporaryDir folder;
  test::FakePlatform platform;
};

TEST_F(FormSettingsTest, NoFileStartsWithTheDefaultsAndClosingWritesEveryKey) {
  auto form = Start();
  EXPECT_EQ(form->app().LastFileName(), "");
  EXPECT_EQ(form->app().ComPort(), 8);
  EXPECT_EQ(form->app().BaudRate(), 115200);
  EXPECT_EQ(form->app().SSCtime(), 200);
  EXPECT_EQ(form->app().StepDEG(), 1);
  EXPECT_EQ(form->app().ScrollDEG(), 1);
  // 5.6f and 5.6 are different values, so an exact comparison needs the suffix.
  EXPECT_EQ(form->app().Lengths().FemurLength, 5.6f);
  EXPECT_FALSE(QFile::exists(programFile()));  // start-up writes nothing

  form->show();
  form->close();
  EXPECT_EQ(ReadFile(programFile()), ReadFile(TAVRIK_TEST_DATA "/settings/defaults_after_exit.ini"));
  EXPECT_FALSE(QFile::exists(userConfig.settingsFile()));
}

TEST_F(FormSettingsTest, KeysReadAndWrittenInOtherCasesAreTheSameKeys) {
  WriteFile(programFile(), "[Options]\nCOMPort=5\nSSCtime=300\nFemurLength=6\n[Ports]\nCOM5=/dev/ttyACM0\n");
  auto form = Start();
  EXPECT_EQ(form->app().ComPort(), 5);
  EXPECT_EQ(form->app().SSCtime(), 300);
  EXPECT_EQ(form->app().Lengths().FemurLength, 6.0f);

  form->app().SetText(Text::txtCom, "6");
  form->app().OpenFile("/home/me/walk.seq");  // missing, but the last file chosen
  form->app().Lengths().FemurLength = 7;  // lengths are not written back
  form->close();
  const QByteArray content = ReadFile(programFile());
  // Known keys are rewritten where they stand: COMPort=5 becomes COMPORT=6, while SSCtime=300
  // keeps its value under the program's spelling. FemurLength stays 6 although memory held 7.
  EXPECT_TRUE(content.startsWith("[Options]\nCOMPORT=6\nSSCTime=300\nFemurLength=6\n")) << content.toStdString();
  EXPECT_TRUE(content.contains("[Ports]\nCOM5=/dev/ttyACM0\n"));

  auto next = Start();
  EXPECT_EQ(next->app().ComPort(), 6);
  EXPECT_EQ(next->app().SSCtime(), 300);
  EXPECT_EQ(next->app().LastFileName(), "/home/me/walk.seq");
  EXPECT_EQ(next->app().Lengths().FemurLength, 6.0f);
}

TEST_F(FormSettingsTest, ANumberThatIsNoNumberGivesTheDefault) {
  // Three values that do not parse, "abc", nothing and "long", give 8, 115200 and 2.0. StepValue=3
  // stands among them to show that one bad value does not spoil the others.
  WriteFile(programFile(), "[Options]\nCOMPort=abc\nBaudRate=\nStepValue=3\nCoxaLength=long\n");
  auto form = Start();
  EXPECT_EQ(form->app().ComPort(), 8);
  EXPECT_EQ(form->app().BaudRate(), 115200);
  EXPECT_EQ(form->app().StepDEG(), 3);
  EXPECT_EQ(form->app().Lengths().CoxaLength, 2.0f);
}

TEST_F(FormSettingsTest, TheIkWindowShowsTheLoadedLengths) {
  WriteFile(programFile(), "[Options]\nCoxaLength=3.5\n");
  auto form = Start();
  form->mnuIK_Click();
  ASSERT_NE(form->ikWindow(), nullptr);
  EXPECT_EQ(form->ikWindow()->box(fIK::kCoxaLength)->text(), "3.5");
  EXPECT_EQ(form->ikWindow()->box(fIK::kFemLght)->text(), "5.6");
}

// Tests run as root, which writes through any permission bits, so a folder that cannot take the
// file is made otherwise: a folder that does not exist, or a "Tavrik.ini" that is a folder.
TEST_F(FormSettingsTest, AProgramFolderThatCannotBeWrittenSendsTheSettingsToTheUserFolder) {
  const QString missing = folder.path() + "/no/such/folder";
  const QString blocked = folder.path() + "/blocked";
  ASSERT_TRUE(QDir().mkpath(blocked + "/Tavrik.ini"));
  for (const QString& programFolder : {missing, blocked}) {
    SCOPED_TRACE(programFolder.toStdString());
    // The previous pass ends with COMPORT=10 in the user's file; without this removal the second
    // pass would start with 10 instead of the default 8.
    QFile::remove(userConfig.settingsFile());
    platform.programFolder = programFolder;

    auto form = Start();
    EXPECT_EQ(form->app().ComPort(), 8);
    form->app().SetText(Text::txtCom, QString::number(9));
    form->close();
    EXPECT_TRUE(ReadFile(userConfig.settingsFile()).contains("\nCOMPORT=9\n"));
    // isFile() is false both for a path that does not exist and for a folder, so one check fits
    // both cases.
    EXPECT_FALSE(QFileInfo(programFolder + "/Tavrik.ini").isFile());

    // The next start reads the user's file first, and closing keeps writing there.
    auto next = Start();
    EXPECT_EQ(next->app().ComPort(), 9);
    next->app().SetText(Text::txtCom, QString::number(10));
    next->close();
    EXPECT_EQ(Start()->app().ComPort(), 10);
  }
}

// A file that can be read but whose folder takes no new file, even for root: one in /proc.
TEST_F(FormSettingsTest, MovingToTheUserFolderTakesTheOldFileAlong) {
  const QByteArray readOnly = ReadFile("/proc/version");
  if (readOnly.isEmpty()) GTEST_SKIP() << "no /proc/version";
  // Through the link, start-up reads the text of /proc/version, but the settings cannot be saved
  // there.
  ASSERT_TRUE(QFile::link("/proc/version", programFile()));
  auto form = Start();
  form->app().SetText(Text::txtCom, QString::number(7));
  form->close();
  const QByteArray moved = ReadFile(userConfig.settingsFile());
  // The old text has no [Options] section, so the saved keys come after it and the new file still
  // begins with every old byte.
  EXPECT_TRUE(moved.startsWith(readOnly)) << moved.left(200).toStdString();
  EXPECT_TRUE(moved.contains("\nCOMPORT=7\n"));
  EXPECT_EQ(ReadFile("/proc/version"), readOnly);
}

TEST_F(FormSettingsTest, OnceInTheUserFolderTheSettingsStayThere) {
  WriteFile(programFile(), "[Options]\nCOMPort=3\n");
  // QFile creates a file but not its parent folders.
  ASSERT_TRUE(QDir().mkpath(QFileInfo(userConfig.settingsFile()).path()));
  WriteFile(userConfig.settingsFile(), "[Options]\nCOMPort=4\n");
  auto form = Start();
  EXPECT_EQ(form->app().ComPort(), 4);
  form->app().SetText(Text::txtCom, QString::number(5));
  form->close();
  EXPECT_EQ(ReadFile(programFile()), "[Options]\nCOMPort=3\n");
  EXPECT_TRUE(ReadFile(userConfig.settingsFile()).startsWith("[Options]\nCOMPORT=5\n"));
}

// Closing writes into the file as it is then, not as start-up read it: whatever the user or
// another instance wrote there meanwhile stays.
TEST_F(FormSettingsTest, WhatWasWrittenToTheFileWhileTheProgramRanStays) {
  const QByteArray before = "[Options]\nCOMPort=5\n[Theirs]\nkey=abc\n";
  const struct {
    const char* change;
    QByteArray during;  // the file's text when the program closes
    const char* kept;
  } cases[] = {
      {"nothing", before, "[Theirs]\nkey=abc\n"},
      {"one byte of the same size", "[Options]\nCOMPort=5\n[Theirs]\nkey=abd\n", "[Theirs]\nkey=abd\n"},
      {"a section added", before + "[More]\nx=1\n", "[Theirs]\nkey=abc\n[More]\nx=1\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    // Puts COMPort back to 5, since the case before left 6 in this file.
    WriteFile(programFile(), before);
    auto form = Start();
    EXPECT_EQ(form->app().ComPort(), 5);
    form->app().SetText(Text::txtCom, QString::number(6));
    // This has to fall between Start() and close(): the form has loaded 5 and holds 6 when the
    // file changes under it.
    WriteFile(programFile(), c.during);
    form->close();
    const QByteArray after = ReadFile(programFile());
    EXPECT_TRUE(after.startsWith("[Options]\nCOMPORT=6\n")) << after.toStdString();
    EXPECT_TRUE(after.contains(c.kept)) << after.toStdString();
  }
}

}  // namespace
}  // namespace tavrik
