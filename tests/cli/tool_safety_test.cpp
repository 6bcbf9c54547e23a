// tavrik-seq where the world is hostile: outputs that are no regular files, a full standard
// output, a legal file far bigger than the memory it may use, words with control characters and
// device nodes that only look like serial ports. Nodes are made in a temporary folder.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <string>

#include "cli_runner.h"
#include "pty_peer.h"
#include "sequence/seq_file.h"
#include "special_files.h"

namespace tavrik {
namespace {

using test::RunTool;

// Printable ASCII and one line end: no raw control character, no escape sequence.
bool OnePrintableLine(const std::string& text) {
  return text.ends_with('\n') && std::all_of(text.begin(), text.end() - 1, [](char c) { return c >= 0x20 && c < 0x7f; });
}

class ToolSafetyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SeqStore store;
    for (int s = 0; s < 3; ++s) {
      AddSeq(store, "Walk " + std::to_string(s), "");
      store.CurSeq = static_cast<int16_t>(s + 1);
      for (int k = 0; k < 400; ++k) StoreStep(store, true, -1, Pose{}, "step");
    }
    ASSERT_EQ(WriteSeqFile(dir.filePath("walk.seq"), store), "");
    json = RunTool({"dump", File()}).out;
    QFile out(dir.filePath("walk.json"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(json.data(), static_cast<qint64>(json.size()));
  }
  std::string File() const { return dir.filePath("walk.seq").toStdString(); }
  std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }

  // Runs the tool through the shell: `script` gets the tool as $0 and `args` as $1...
  test::ToolResult Shell(const QString& script, const QStringList& args, int timeoutMs = 60000) {
    QProcess shell;
    shell.start("/bin/sh", QStringList{"-c", script, TAVRIK_SEQ_TOOL} + args);
    test::ToolResult r;
    if (!shell.waitForFinished(timeoutMs)) {
      shell.kill();
      shell.waitForFinished();
      return r;
    }
    r.exitCode = shell.exitStatus() == QProcess::NormalExit ? shell.exitCode() : -1;
    r.out = shell.readAllStandardOutput().toStdString();
    r.err = shell.readAllStandardError().toStdString();
    return r;
  }

  QTemporaryDir dir;
  std::string json;
};

// build and export -o never put a regular file in the place of a FIFO or a device, nor write
// to one: one line, exit 1, and the node is still there.
TEST_F(ToolSafetyTest, BuildAndExportRefuseAnOutputThatIsNoRegularFile) {
  ASSERT_TRUE(test::MakeFifo(dir.filePath("fifo")));
  const bool device = test::MakeCharDevice(dir.filePath("full"));
  for (const char* node : {"fifo", "full"}) {
    if (std::string(node) == "full" && !device) continue;  // no right to make device nodes
    const std::string out = Path(node);
    const unsigned type = test::FileType(dir.filePath(node));
    test::ExpectOneLineFailure({"build", Path("walk.json"), out}, 1, "Cannot save " + out + ": it is not a regular file");
    for (const char* format : {"csv", "json", "ssc", "c"}) {
      test::ExpectOneLineFailure({"export", File(), "--format", format, "-o", out}, 1,
                                 "Cannot export " + out + ": it is not a regular file");
    }
    EXPECT_EQ(test::FileType(dir.filePath(node)), type) << node;
  }
}

// A standard output that takes nothing (a node of /dev/full's numbers): the first failed write,
// or the last flush for a small export, is one line and exit 1, in every format.
TEST_F(ToolSafetyTest, ExportToAFullStandardOutputSaysSoWithOneLine) {
  const QString full = dir.filePath("full");
  if (!test::MakeCharDevice(full)) GTEST_SKIP() << "no right to make device nodes";
  for (const char* format : {"csv", "json", "ssc", "c"}) {
    for (const char* seq : {"1", "0"}) {  // a few KB that fit a buffer; all of it, past the first buffers
      QStringList words{"export", QString::fromStdString(File()), "--format", format};
      if (std::string(seq) != "0") words << "--seq" << seq;
      QProcess tool;
      tool.setStandardOutputFile(full);
      tool.start(TAVRIK_SEQ_TOOL, words);
      ASSERT_TRUE(tool.waitForFinished(30000));
      const std::string err = tool.readAllStandardError().toStdString();
      EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit) << format;
      EXPECT_EQ(tool.exitCode(), 1) << format << " " << seq;
      EXPECT_EQ(err, "tavrik-seq export: cannot write the output: No space left on device\n") << format;
    }
  }
}

// A legal file of 32767 sequences of 32767 steps (95.6 GB, sparse) under a 300 MB address-space
// limit: export and play hold one sequence at a time, so they work instead of dying.
TEST_F(ToolSafetyTest, AFileFarBeyondTheMemoryLimitExportsAndPlaysASequenceAtATime) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves terabytes of address space: no address-space limit fits it";
#endif
  const QString huge = dir.filePath("huge.seq");
  ASSERT_TRUE(test::WriteSparseSeqFile(huge, 32767, 32767));
  const QString limit = QStringLiteral("ulimit -v 307200; ");

  const auto last = Shell(limit + "exec \"$0\" export \"$1\" --format csv --seq 32767 -o \"$2\"",
                          {huge, dir.filePath("last.csv")});
  EXPECT_EQ(last.exitCode, 0) << last.err;
  QFile csv(dir.filePath("last.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  EXPECT_EQ(csv.readAll().count('\n'), 32768);

  // All of it would take hours: the first megabytes come out at once, within the limit, and
  // the tool ends quietly when the reader goes.
  const auto all = Shell(limit + "\"$0\" export \"$1\" --format json 2>\"$2\" | head -c 4000000 | wc -c; cat \"$2\"",
                         {huge, dir.filePath("err")});
  EXPECT_EQ(all.out.substr(0, all.out.find('\n')), "4000000") << all.out;
  EXPECT_EQ(all.out.find("alloc"), std::string::npos) << all.out;

  test::PtyPeer peer;
  ASSERT_TRUE(peer.ok());
  const auto played = Shell(limit + "exec \"$0\" play \"$1\" --port \"$2\" --seq 32767 --from 32766 --time 0",
                            {huge, QString::fromStdString(peer.path())});
  EXPECT_EQ(played.exitCode, 0) << played.err;
  EXPECT_EQ(std::count(played.out.begin(), played.out.end(), '\n'), 2) << played.out;
  EXPECT_NE(played.out.find("step 32767 / 32767"), std::string::npos) << played.out;
}

// What a message quotes is escaped: a word with a line break and an escape sequence stays on one
// printable line, however it came in.
TEST_F(ToolSafetyTest, WordsWithControlCharactersStayOnOnePrintableLine) {
  const std::string evil = "a\nb\x1b[31m";
  const std::string shown = "a\\nb\\x1b[31m";
  const struct {
    std::vector<std::string> words;
    int exitCode;
  } cases[] = {
      {{"play", File(), "--port", evil}, 1},
      {{"play", File(), "--port", Path("x"), "--seq", evil}, 2},
      {{"play", File(), "--port", Path("x"), evil}, 2},
      {{"export", File(), "--format", evil}, 2},
      {{"export", File(), "--format", "csv", "-o", Path("none/") + evil}, 1},
      {{"export", Path("none/") + evil, "--format", "csv"}, 1},
      {{"build", Path("none/") + evil, Path("x.seq")}, 1},
      {{"build", Path("walk.json"), Path("none/") + evil}, 1},
      {{"dump", Path("none/") + evil}, 1},
      {{"command", "--time", evil}, 2},
      {{"pulses", evil, "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}, 2},
      {{"simulate", evil}, 2},
      {{evil}, 2},
  };
  for (const auto& c : cases) {
    const auto r = RunTool(c.words);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_TRUE(OnePrintableLine(r.err)) << testing::PrintToString(r.err);
    EXPECT_NE(r.err.find(shown), std::string::npos) << r.err;
  }
}

// A multiplexer hands out a new terminal at each open: no serial device. A path that is not
// there is no such file.
TEST_F(ToolSafetyTest, PlayRefusesATerminalMultiplexerAndNamesAMissingFile) {
  const std::string ptmx = Path("ptmx");
  if (!test::MakeCharDevice(dir.filePath("ptmx"), 5, 2)) GTEST_SKIP() << "no right to make device nodes";
  test::ExpectOneLineFailure({"play", File(), "--port", ptmx}, 1,
                             "tavrik-seq play: " + ptmx + " is not a serial device (a pseudo-terminal multiplexer)");
  test::ExpectOneLineFailure({"play", File(), "--port", Path("gone")}, 1, "cannot open " + Path("gone") + ": no such file");
}

}  // namespace
}  // namespace tavrik
