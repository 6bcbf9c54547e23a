#include "common/atomic_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <string>

#include "playback/seq_export.h"
#include "sequence/seq_file.h"
#include "common/ini_file.h"
#include "special_files.h"

namespace tavrik {
namespace {

// Files large enough to be flushed while they are written, and small ones: what is written and
// patched is what the file holds, and a stopped write leaves the previous file and nothing else.
TEST(WriteFileAtomically, WritesAndPatchesLargeAndSmallFilesOrLeavesThePreviousOne) {
  const struct {
    long long pieces;   // of 1 MB, each filled with its number
    long long stopAt;   // the piece at which writing stops; -1: none
  } cases[] = {{0, -1}, {1, -1}, {40, -1}, {40, 30}, {3, 2}};
  const std::size_t kPiece = std::size_t{1} << 20;
  for (const auto& c : cases) {
    QTemporaryDir dir;
    const QString name = dir.filePath("out.bin");
    {
      QFile previous(name);
      ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
      previous.write("previous");
    }
    std::string expected;
    const QString reason = WriteFileAtomically(
        name,
        [&](const ChunkSink& append, const PatchSink& patch) {
          for (long long k = 0; k < c.pieces; ++k) {
            if (k == c.stopAt) return false;
            const std::string piece(kPiece, static_cast<char>('a' + k % 26));
            if (!append(piece.data(), piece.size())) return false;
            expected += piece;
            if (k > 0 && !patch(static_cast<long long>((k - 1) * kPiece + 5), "patch", 5)) return false;
            if (k > 0) expected.replace((k - 1) * kPiece + 5, 5, "patch");
          }
          return true;
        },
        c.pieces * static_cast<long long>(kPiece));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    if (c.stopAt < 0) {
      EXPECT_EQ(reason, "") << c.pieces;
      EXPECT_TRUE(bytes.toStdString() == expected) << c.pieces << " pieces: " << bytes.size() << " bytes";
    } else {
      EXPECT_NE(reason, "") << c.pieces;
      EXPECT_EQ(bytes, "previous") << c.pieces;
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.bin"});
  }
}

// Every writer, the tool's and the desktop program's alike, refuses a path that holds a FIFO, a
// device, a folder or a link to one of those or to nothing: nothing is written to or through it,
// and it is not replaced by a regular file. A link to a regular file replaces that file and stays.
TEST(WriteFileAtomically, EveryWriterRefusesWhatIsNoRegularFileAndLeavesItInPlace) {
  SeqStore store;
  AddSeq(store, "Walk", "");
  const struct {
    const char* name;
    std::function<bool(const QString&)> write;  // true when written
  } writers[] = {
      {"bytes", [](const QString& f) { return WriteFileAtomically(f, QByteArray("bytes")).isEmpty(); }},
      {".seq", [&](const QString& f) { return WriteSeqFile(f, store).isEmpty(); }},
      {"export", [&](const QString& f) { return WriteExport(f, store, {ExportFormat::Json, {1}, 200, ""}).isEmpty(); }},
      {"settings", [](const QString& f) { return SaveIniFile(f, IniText(QByteArray("[Ports]\nCOM1=/dev/x\n"))); }},
  };
  for (const auto& w : writers) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo"), device = dir.filePath("full"), folder = dir.filePath("folder");
    const QString toFifo = dir.filePath("to-fifo"), toNothing = dir.filePath("to-nothing");
    ASSERT_TRUE(test::MakeFifo(fifo));
    const bool devices = test::MakeCharDevice(device);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    ASSERT_TRUE(QFile::link(fifo, toFifo));
    ASSERT_TRUE(QFile::link(dir.filePath("missing"), toNothing));
    const struct {
      QString path;
      unsigned type;
    } refused[] = {{fifo, S_IFIFO}, {device, S_IFCHR}, {folder, S_IFDIR}, {toFifo, S_IFLNK}, {toNothing, S_IFLNK}};
    for (const auto& r : refused) {
      if (r.path == device && !devices) continue;  // no right to make device nodes
      EXPECT_FALSE(w.write(r.path)) << w.name << " " << r.path.toStdString();
      EXPECT_EQ(test::FileType(r.path), r.type) << w.name << " " << r.path.toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("missing"))) << w.name;

    const QString file = dir.filePath("file"), link = dir.filePath("link");
    QFile previous(file);
    ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
    previous.write("previous");
    previous.close();
    ASSERT_TRUE(QFile::link(file, link));
    EXPECT_TRUE(w.write(link)) << w.name;
    EXPECT_EQ(test::FileType(link), S_IFLNK) << w.name;
    ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
    EXPECT_NE(previous.readAll(), "previous") << w.name;
  }
}

TEST(WriteFileAtomically, SaysWhatStandsInTheWay) {
  QTemporaryDir dir;
  ASSERT_TRUE(test::MakeFifo(dir.filePath("fifo")));
  ASSERT_TRUE(QFile::link(dir.filePath("missing"), dir.filePath("to-nothing")));
  EXPECT_EQ(OutputFileProblem(dir.filePath("fifo")), "it is not a regular file");
  EXPECT_EQ(OutputFileProblem(dir.path()), "it is a folder");
  EXPECT_EQ(OutputFileProblem(dir.filePath("to-nothing")), "it is a link to nothing");
  EXPECT_EQ(OutputFileProblem(dir.filePath("new")), "");
  EXPECT_EQ(WriteFileAtomically(dir.filePath("fifo"), QByteArray("x")), "it is not a regular file");
}

}  // namespace
}  // namespace tavrik
