// Both programs answer --help and --version at once, without a display or a device.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace tavrik {
namespace {

struct Output {
  int exitCode = -1;
  QString out;
  QString err;
};

// Exit code -1 survives in the result when the program does not start, runs past 30 seconds or
// crashes, so such a run matches neither 0 nor 2. The child keeps the rest of the environment;
// only the three variables that would lead Qt to a display or a chosen platform plugin are taken
// out.
Output RunWithoutDisplay(const QString& program, const QStringList& args) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("DISPLAY");
  env.remove("WAYLAND_DISPLAY");
  env.remove("QT_QPA_PLATFORM");
  process.setProcessEnvironment(env);
  process.start(program, args);
  Output result;
  if (!process.waitForFinished(30000)) {
    process.kill();
    // kill() does not wait for the end, so this lets the process be gone before the QProcess is
    // destroyed.
    process.waitForFinished();
    return result;
  }
  // After a crash exitCode() is not valid, so -1 stays, though the output written until then is
  // still collected.
  if (process.exitStatus() == QProcess::NormalExit) result.exitCode = process.exitCode();
  result.out = QString::fromLocal8Bit(process.readAllStandardOutput());
  result.err = QString::fromLocal8Bit(process.readAllStandardError());
  return result;
}

TEST(ProgramOptions, BothProgramsAnswerVersionAndHelpWithoutADisplay) {
  const struct {
    const char* program;
    const char* name;
    const char* helpMentions;
  } programs[] = {
      {TAVRIK_DESKTOP_PROGRAM, "tavrik-sequencer", "FILE.seq"},
      {TAVRIK_SEQ_TOOL, "tavrik-seq", "simulate"},
  };
  for (const auto& p : programs) {
    const Output version = RunWithoutDisplay(p.program, {"--version"});
    EXPECT_EQ(version.exitCode, 0) << p.name;
    EXPECT_EQ(version.out, QString(p.name) + " " + TAVRIK_PROJECT_VERSION + "\n");
    EXPECT_EQ(version.err, "");
    for (const char* option : {"--help", "-h"}) {
      const Output help = RunWithoutDisplay(p.program, {option});
      EXPECT_EQ(help.exitCode, 0) << p.name << ' ' << option;
      EXPECT_TRUE(help.out.startsWith("Usage: " + QString(p.name))) << help.out.toStdString();
      EXPECT_TRUE(help.out.contains(p.helpMentions)) << help.out.toStdString();
    }
  }
}

TEST(ProgramOptions, TheDesktopProgramRefusesUnknownWordsBeforeOpeningAWindow) {
  // With the display variables removed, "-platform offscreen" gives Qt a platform that needs no
  // screen, so a missing display cannot be what ends the run before the arguments are checked.
  const Output unknown = RunWithoutDisplay(TAVRIK_DESKTOP_PROGRAM, {"-platform", "offscreen", "--frobnicate"});
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_TRUE(unknown.err.contains("unknown option \"--frobnicate\"")) << unknown.err.toStdString();
  const Output two = RunWithoutDisplay(TAVRIK_DESKTOP_PROGRAM, {"-platform", "offscreen", "a.seq", "b.seq"});
  EXPECT_EQ(two.exitCode, 2);
  EXPECT_TRUE(two.err.contains("one file at a time")) << two.err.toStdString();
}

}  // namespace
}  // namespace tavrik
