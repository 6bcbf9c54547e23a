#include "common/atomic_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>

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

}  // namespace
}  // namespace tavrik
