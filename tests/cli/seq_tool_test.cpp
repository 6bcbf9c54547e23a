/*
 * Runs the command-line tool on small files and checks its exit code, standard output and standard
 * error, together with the bytes it leaves on disk. Each test builds a SeqStore or a JSON text,
 * puts it into the fixture's temporary folder, runs dump, check, build or export on it, and reads
 * back what came out. The binary format is judged against EncodeSeqFile, so dump followed by build
 * has to reproduce its bytes. Exit code 1 goes with a file or its content that cannot be used, 2
 * with wrong words on the command line.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <bit>
#include <QElapsedTimer>
#include <limits>
#include <sys/stat.h>

#include "awkward_store.h"
#include "cli_runner.h"
#include "sequence/seq_file.h"

namespace tavrik {
namespace {

using test::Awkward;
using test::RunTool;

// The tests share nothing but the temporary folder, which is new for each test and goes with it,
// so fixed names such as in.json cannot clash between tests.
class SeqToolTest : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }
  // Replaces a file of the same name, as opening with WriteOnly truncates. The bytes reach the
  // disk when f is destroyed on return, so the tool started next reads the whole file. A failed
  // ASSERT here leaves only Put, not the calling test.
  void Put(const char* name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // A file that cannot be opened yields "<missing>" instead of empty bytes, so an output that was
  // never written is not mistaken for an empty one.
  QByteArray Get(const char* name) {
    QFile f(dir.filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  QTemporaryDir dir;
};

TEST_F(SeqToolTest, DumpPrintsEveryStoredCharacterAndExactValues) {
  SeqStore store;
  AddSeq(store, "Walk", "Slow");
  // Seqs counts from 1, and Spare2 is the second of the five spares, hence [0,2,0,0,0] in the
  // dump.
  store.Seqs[1].Spare2 = 2;
  store.Seqs[1].Description.Bytes()[14] = '\0';
  // StoreStep takes no sequence number; it stores into the current sequence, so CurSeq is set
  // first.
  store.CurSeq = 1;
  Pose pose;
  pose.CoxaAngle[0] = 12.5f;
  // Negative zero equals zero in a comparison but has another bit pattern; the dump has to keep
  // the sign for build to restore it.
  pose.FemurAngle[0] = -0.0f;
  pose.REarAngle = 0.1f;
  // The comment is stored as Latin-1, one byte for each character. The JSON is UTF-8, so the byte
  // E9 comes out as C3 A9, and the padding to 15 counts characters: three plus twelve spaces.
  StoreStep(store, true, -1, pose, "\xe9t\xe9");
  Put("walk.seq", EncodeSeqFile(store));

  const auto r = RunTool({"dump", Path("walk.seq")});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "{\"sequences\":[{\"name\":\"Walk           \",\"description\":\"Slow          \\u0000\","
            "\"spare\":[0,2,0,0,0],\"steps\":[{\"number\":1,\"comment\":\"\xc3\xa9t\xc3\xa9            \","
            "\"values\":[12.5,-0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0.1]}]}]}\n");

  Put("empty.seq", EncodeSeqFile(SeqStore{}));
  EXPECT_EQ(RunTool({"dump", Path("empty.seq")}).out, "{\"sequences\":[]}\n");
}

TEST_F(SeqToolTest, DumpThenBuildGivesTheSameBytes) {
  const QByteArray original = EncodeSeqFile(Awkward());
  Put("a.seq", original);
  const auto dump = RunTool({"dump", Path("a.seq")});
  ASSERT_EQ(dump.exitCode, 0) << dump.err;
  // Values that JSON numbers cannot express are written as strings. A NaN with another bit pattern
  // carries it in hex, since plain "nan" would lose those bits. The finite ones include the
  // smallest and the largest float, 1e-45 and 3.4028235e+38, in digits that read back to the same
  // bits.
  EXPECT_NE(dump.out.find("\"nan\",\"inf\",\"-inf\",1e-45,0.33333334,12.5,3.4028235e+38,0.1,\"-nan\","
                          "\"nan:7fc00001\",\"nan:ff800001\",0"),
            std::string::npos)
      << dump.out;
  Put("a.json", QByteArray::fromStdString(dump.out));
  const auto build = RunTool({"build", Path("a.json"), Path("b.seq")});
  ASSERT_EQ(build.exitCode, 0) << build.err;
  EXPECT_EQ(Get("b.seq"), original);

  QProcess piped;  // the same from stdin
  // The file name "-" makes build read standard input, which is connected to the JSON dumped
  // above.
  piped.setStandardInputFile(dir.filePath("a.json"));
  piped.start(TAVRIK_SEQ_TOOL, {"build", "-", dir.filePath("c.seq")});
  ASSERT_TRUE(piped.waitForFinished(30000));
  EXPECT_EQ(piped.exitCode(), 0) << piped.readAllStandardError().toStdString();
  EXPECT_EQ(Get("c.seq"), original);
}

// A dump of some megabytes is read in many pieces side by side and written as they come: the
// same bytes, over a previous file too.
TEST_F(SeqToolTest, ALargeDumpBuildsTheSameBytes) {
  SeqStore store;
  for (int s = 0; s < 3; ++s) {
    AddSeq(store, "Walk " + std::to_string(s), "");
    store.CurSeq = store.SeqCount;
    Pose pose;
    for (int k = 0; k < 6000; ++k) {
      // Sevenths rarely have a short decimal form, so the values fill many digits. One of four
      // coxa angles changes at each step and the other three keep what earlier steps gave them.
      pose.CoxaAngle[k % 4] = static_cast<float>(k) / 7.0f;
      StoreStep(store, true, -1, pose, "step " + std::to_string(k));
    }
  }
  const QByteArray original = EncodeSeqFile(store);
  Put("big.seq", original);
  const auto dump = RunTool({"dump", Path("big.seq")});
  ASSERT_EQ(dump.exitCode, 0) << dump.err;
  // Guards the test itself: a smaller dump would no longer exercise the reading in pieces.
  ASSERT_GT(dump.out.size(), 2000000u);
  Put("big.json", QByteArray::fromStdString(dump.out));
  Put("out.seq", "previous");
  const auto build = RunTool({"build", Path("big.json"), Path("out.seq")});
  ASSERT_EQ(build.exitCode, 0) << build.err;
  // Compared inside EXPECT_TRUE so that a mismatch does not print both files, about 1.6 MB each.
  EXPECT_TRUE(Get("out.seq") == original);
}

TEST_F(SeqToolTest, CheckCountsOrSaysWhatIsWrongAndWhere) {
  SeqStore store = Awkward();
  const QByteArray good = EncodeSeqFile(store);
  Put("good.seq", good);
  const auto ok = RunTool({"check", Path("good.seq")});
  EXPECT_EQ(ok.exitCode, 0);
  EXPECT_EQ(ok.out, "ok: 2 sequences, 2 steps\n");
  EXPECT_EQ(ok.err, "");

  // Surplus bytes are no error: the count still goes to standard output with exit code 0, and only
  // the note about them goes to standard error.
  Put("tail.seq", good + "abc");
  const auto tail = RunTool({"check", Path("tail.seq")});
  EXPECT_EQ(tail.exitCode, 0);
  EXPECT_EQ(tail.out, "ok: 2 sequences, 2 steps\n");
  EXPECT_EQ(tail.err, Path("tail.seq") + ": 3 bytes after the sequence data are ignored\n");

  // The first step ends at byte 133: 44 bytes come before it (2 for the sequence count, 42 for the
  // sequence's own data) and a step takes 89. Cutting at 100 therefore lands inside step 1.
  Put("cut.seq", good.left(100));
  Put("one.seq", QByteArray(1, '\0'));
  // The count is a signed 16-bit number, low byte first, so FE FF reads as -2.
  Put("negative.seq", QByteArray("\xfe\xff", 2));
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.seq"));
  // Opening a FIFO that has no writer blocks, and /dev/zero never ends. The tool has to look at
  // the kind of file before reading, or these cases run into the time limit given to RunTool
  // below.
  ASSERT_EQ(::mkfifo(Path("fifo.seq").c_str(), 0600), 0);
  const struct {
    std::string name;
    const char* reason;
  } cases[] = {
      {"cut.seq", "sequence 1, step 1 of 2: the file ends after 100 bytes, 133 needed"},
      {"fifo.seq", "it is not a regular file"},
      {"/dev/zero", "it is not a regular file"},
      {"/dev/urandom", "it is not a regular file"},
      {"one.seq", "the file is 1 byte long, at least 2 needed for the sequence count"},
      {"negative.seq", "the sequence count is -2; it cannot be negative"},
      {"folder.seq", "it is a folder"},
      {"missing.seq", "the file does not exist"},
  };
  for (const auto& c : cases) {
    // The device names are absolute and used as they are; the other names lie in the temporary
    // folder.
    const std::string path = c.name[0] == '/' ? c.name : Path(c.name.c_str());
    for (const char* command : {"check", "dump"}) {
      QElapsedTimer timer;
      timer.start();
      const auto r = RunTool({command, path}, 10000);
      EXPECT_EQ(r.exitCode, 1) << command << ' ' << c.name << " after " << timer.elapsed() << " ms";
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err, path + ": " + c.reason + "\n");
    }
  }
  EXPECT_EQ(RunTool({"check"}).exitCode, 2);
  EXPECT_EQ(RunTool({"dump", "a", "b"}).exitCode, 2);
}

TEST_F(SeqToolTest, BuildRejectsBadJsonWithOneLine) {
  // A valid step with 18 zeros. The cases below damage this text or what surrounds it, so each
  // refusal can be traced to the change made.
  const char* kStep = R"({"number":1,"comment":"c","values":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]})";
  auto doc = [&](const std::string& seq) { return "{\"sequences\":[" + seq + "]}"; };
  auto seq = [&](const std::string& steps, const std::string& name = "\"Walk\"",
                 const std::string& spare = "[0,0,0,0,0]") {
    return "{\"name\":" + name + ",\"description\":\"d\",\"spare\":" + spare + ",\"steps\":[" + steps + "]}";
  };
  std::string badValue = kStep;
  // Swaps the first value for 1e39, a valid JSON number above the largest float of about 3.4e38.
  badValue.replace(badValue.find("[0,"), 3, "[1e39,");
  std::string nineteen = kStep;
  // Puts one more zero in front, which makes 19 values instead of 18.
  nineteen.replace(nineteen.find("[0,"), 3, "[0,0,");
  const struct {
    std::string json;
    const char* mentions;
  } cases[] = {
      {"{\"sequences\":[", "malformed JSON at line 1, column 15"},
      {"{\"sequences\":[]} x", "malformed JSON"},
      {"[1,2", "malformed JSON"},
      {"{\"sequences\":[01]}", "malformed JSON"},
      // Raw bytes come out escaped, and a column counts characters, not bytes.
      {"{\"sequences\":[\x01]}", "malformed JSON at line 1, column 15: unexpected character '\\x01'\n"},
      {"{\n  \"sequences\": [\n    {\"name\":\"\xc3\xa9\xc3\xa9\xc3\xa9\" 1}",
       "malformed JSON at line 3, column 19: expected ',' or '}'\n"},
      {"{\"sequences\":[],\r\n\"se\\nq\\u0001\xc3\xa9\":1}", "the document: unknown key \"se\\nq\\x01\\xc3\\xa9\"\n"},
      {"{\"seqs\":[]}", "unknown key \"seqs\""},
      {doc(seq(kStep, "\"a name of 16 chr\"")), "sequence 1: \"name\" has more than 15 characters"},
      {doc(seq(kStep, "\"\\u0100\"")), "beyond Latin-1"},
      {doc(seq(kStep, "\"W\"", "[0,0,0,0]")), "\"spare\" must hold 5 numbers"},
      {doc(seq(kStep, "\"W\"", "[0,0,0,0,40000]")), "sequence 1, spare 5: expected a whole number"},
      {doc(seq(kStep, "\"W\"", "[0,0,0,0,1.5]")), "sequence 1, spare 5: expected a whole number"},
      {doc(seq(std::string(kStep) + "," + badValue)), "sequence 1, step 2, value 1: the number 1e39 does not fit"},
      {doc(seq(nineteen)), "sequence 1, step 1: \"values\" must hold 18 values"},
      {doc(seq(R"({"number":1,"comment":"c"})")), "sequence 1, step 1: \"values\" is missing"},
      {doc(seq(kStep) + "," + seq("{\"number\":\"1\"}")), "sequence 2, step 1: \"number\" must be a number"},
      // Read in one pass, yet reported as if the whole text were looked at first: malformed JSON
      // anywhere, then in each object an unknown key, then its members in their order.
      {"{\"seqs\":[]," + doc(seq(kStep)), "malformed JSON at line 1, column 12: expected a quoted key"},
      {doc(seq(badValue, "\"a name of 16 chr\"") + "," + seq("") + ",{\"bogus\":1}"),
       "sequence 1: \"name\" has more than 15 characters"},
      {doc(seq(badValue, "\"a name of 16 chr\"").replace(1, 0, "\"x\":0,")), "sequence 1: unknown key \"x\""},
      {doc(seq(badValue) + "," + seq(kStep, "\"W\"", "[0,0,0,0,0,0]")), "sequence 1, step 1, value 1: the number 1e39"},
  };
  // The folder has to hold in.json alone after each case, so a failed build may leave neither
  // out.seq nor a temporary file. The build that succeeds comes after the loop for that reason.
  for (const auto& c : cases) {
    Put("in.json", QByteArray::fromStdString(c.json));
    const auto r = RunTool({"build", Path("in.json"), Path("out.seq")});
    EXPECT_EQ(r.exitCode, 1) << c.json;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << c.json << "\n" << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"in.json"}) << "nothing saved, nothing left over";
  }
  // Short texts are padded like typed ones; nan and inf come from their names.
  Put("in.json", QByteArray::fromStdString(doc(seq(kStep))));
  ASSERT_EQ(RunTool({"build", Path("in.json"), Path("out.seq")}).exitCode, 0);
  // The name starts at byte 14: 2 bytes of sequence count, then 12 bytes of the sequence's data
  // before it. "Walk" is filled up with 11 spaces.
  EXPECT_EQ(Get("out.seq").mid(2 + 12, 15), "Walk           ");
}

// Root may write anywhere, so the failure comes from a file-size limit: the write fails (the tool
// does not let the limit's signal kill it) and is reported like a full disk, whether or not the
// shell already ignores that signal. The previous file stays byte for byte.
TEST_F(SeqToolTest, ABuildStoppedByAFileSizeLimitSaysSoAndLeavesThePreviousFile) {
  // A hundred steps make 44 + 100 * 89 = 8944 bytes, the total in the expected message and far
  // above the limit set below.
  SeqStore big;
  AddSeq(big, "Big", "");
  big.CurSeq = 1;
  for (int k = 0; k < 100; ++k) StoreStep(big, true, -1, Pose{}, "");
  Put("big.seq", EncodeSeqFile(big));
  const auto dump = RunTool({"dump", Path("big.seq")});
  Put("big.json", QByteArray::fromStdString(dump.out));
  const QByteArray previous = EncodeSeqFile(Awkward());
  Put("target.seq", previous);

  // With the second prefix the shell ignores SIGXFSZ, and an ignored signal stays ignored across
  // exec, so the tool starts with it already off.
  for (const char* prefix : {"", "trap '' XFSZ; "}) {
    QProcess shell;
    // The words after the script become $0, $1 and $2, which keeps paths out of the shell's
    // parsing. The limit of 1 is one block of 512 bytes. exec puts the tool in the shell's place,
    // so the exit status seen here is the tool's own; death by the signal would show as a crash.
    shell.start("/bin/sh", {"-c", QString("%1ulimit -f 1; exec \"$0\" build \"$1\" \"$2\"").arg(prefix),
                            TAVRIK_SEQ_TOOL, dir.filePath("big.json"), dir.filePath("target.seq")});
    ASSERT_TRUE(shell.waitForFinished(30000));
    EXPECT_EQ(shell.exitStatus(), QProcess::NormalExit) << prefix;
    EXPECT_EQ(shell.exitCode(), 1) << prefix;
    EXPECT_EQ(shell.readAllStandardError().toStdString(), "Cannot save " + dir.filePath("target.seq").toStdString() +
                                                 ": file too large (512 of 8944 bytes written)\n");
    // The 512 bytes that were written must not have landed in the target. The second round also
    // relies on finding it unchanged.
    EXPECT_EQ(Get("target.seq"), previous) << prefix;
  }
}

}  // namespace
}  // namespace tavrik

namespace tavrik {
namespace {

TEST_F(SeqToolTest, ExportWritesAFileOrStdoutAndRefusesBadWordsWithOneLine) {
  SeqStore store;
  AddSeq(store, "Walk", "");
  store.CurSeq = 1;
  StoreStep(store, true, -1, Pose{}, "a");
  ASSERT_EQ(WriteSeqFile(dir.filePath("walk.seq"), store), "");
  const std::string file = Path("walk.seq");
  const auto printed = RunTool({"export", file, "--format", "csv"});
  EXPECT_EQ(printed.exitCode, 0) << printed.err;
  EXPECT_TRUE(printed.out.ends_with("\r\n\"Walk\",1,\"a\",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n")) << printed.out;
  // The options may come in any order after the file. With -o standard output stays empty and the
  // file gets the same bytes as the printed export; --seq 1 changes nothing, as the store holds
  // one sequence.
  const auto written = RunTool({"export", file, "-o", Path("walk.csv"), "--format", "csv", "--seq", "1"});
  EXPECT_EQ(written.exitCode, 0) << written.err;
  EXPECT_EQ(written.out, "");
  EXPECT_EQ(Get("walk.csv").toStdString(), printed.out);

  // Wrong words give 2 even though the file is fine; a sequence, input file or target folder that
  // does not exist gives 1. --reverse is an option of play, and export refuses it as unknown.
  const struct {
    std::vector<std::string> words;
    int exitCode;
    const char* mentions;
  } cases[] = {
      {{"export", file}, 2, "--format is needed"},
      {{"export", "--format", "csv"}, 2, "a file is needed"},
      {{"export", file, "--format", "xls"}, 2, "--format \"xls\" is none of csv, json, ssc, c"},
      {{"export", file, "--format", "ssc", "--time", "40000"}, 2, "--time \"40000\" is not a whole number"},
      {{"export", file, "--format", "ssc", "--seq", "0"}, 2, "--seq \"0\""},
      {{"export", file, "--format", "ssc", "--reverse"}, 2, "unknown option \"--reverse\""},
      {{"export", file, "--format", "ssc", "-o"}, 2, "-o needs a value"},
      {{"export", file, "--format", "ssc", "--seq", "2"}, 1, "there is no sequence 2 (the file holds 1)"},
      {{"export", Path("missing.seq"), "--format", "ssc"}, 1, "missing.seq: "},
      {{"export", file, "--format", "json", "-o", Path("no/such/folder/x.json")}, 1, "Cannot export "},
  };
  for (const auto& c : cases) test::ExpectOneLineFailure(c.words, c.exitCode, c.mentions);
}

}  // namespace
}  // namespace tavrik
