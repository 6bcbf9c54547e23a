// The recovery slot as the program's own file: nothing that stands in it is ever written through,
// and a file that cannot be recovered never comes back at the next start.

#include "app/recovery_file.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <string>

#include "sequence/seq_file.h"
#include "special_files.h"

namespace tavrik {
namespace {

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void Put(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

SeqStore OneSequence() {
  SeqStore store;
  AddSeq(store, "Walk", "");
  return store;
}

unsigned Mode(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

class RecoveryFileTest : public ::testing::Test {
 protected:
  QString Slot(int n) const { return state.filePath(QStringLiteral("recovery-%1.seq").arg(n)); }
  QStringList SetAside() const { return QDir(state.path()).entryList({"*set-aside*"}, QDir::AllEntries | QDir::System); }

  QTemporaryDir state;
  QTemporaryDir elsewhere;
};

TEST_F(RecoveryFileTest, TheFolderIsMadeAndKeptPrivate) {
  const QString fresh = state.filePath("a/b/tavrik-sequencer");
  RecoveryFile made;
  ASSERT_TRUE(made.Claim(fresh));
  EXPECT_EQ(Mode(fresh), 0700u);

  ASSERT_TRUE(QFile::setPermissions(state.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ReadOther | QFile::ExeOther | QFile::WriteOther));
  RecoveryFile opened;
  ASSERT_TRUE(opened.Claim(state.path()));
  EXPECT_EQ(Mode(state.path()), 0700u);
}

// A slot that holds a link to another file (a copy of a system file here), a hard link to one,
// a FIFO or a device: set aside unread, never offered, and the program's own writes replace it
// while the file it led to keeps every byte.
TEST_F(RecoveryFileTest, WhatIsNoRegularFileOfItsOwnIsSetAsideAndNeverWrittenThrough) {
  const QString victim = elsewhere.filePath("passwd");
  const QByteArray system = "root:x:0:0:root:/root:/bin/bash\n";
  Put(victim, system);
  const struct {
    const char* what;
    std::function<bool(const QString&)> make;
  } kinds[] = {
      {"a link", [&](const QString& slot) { return QFile::link(victim, slot); }},
      {"a hard link", [&](const QString& slot) { return ::link(QFile::encodeName(victim).constData(), QFile::encodeName(slot).constData()) == 0; }},
      {"a FIFO", [](const QString& slot) { return test::MakeFifo(slot); }},
      {"a device", [](const QString& slot) { return test::MakeCharDevice(slot); }},
  };
  for (const auto& s : kinds) {
    QTemporaryDir folder;
    if (!s.make(folder.filePath("recovery-1.seq"))) {
      if (std::string(s.what) != "a device") ADD_FAILURE() << "cannot make " << s.what;
      continue;  // no right to make device nodes
    }
    RecoveryFile recovery;
    ASSERT_TRUE(recovery.Claim(folder.path())) << s.what;
    EXPECT_FALSE(recovery.Left().has_value()) << s.what;
    EXPECT_EQ(QDir(folder.path()).entryList({"recovery-1-set-aside-*"}, QDir::AllEntries | QDir::System).size(), 1)
        << s.what;
    EXPECT_EQ(recovery.Write(OneSequence()), "") << s.what;
    EXPECT_EQ(test::FileType(recovery.path()), S_IFREG) << s.what;
    EXPECT_EQ(Contents(recovery.path()), EncodeSeqFile(OneSequence())) << s.what;
    EXPECT_EQ(Contents(victim), system) << s.what;
  }

  // A link put in the slot while the program runs is replaced too, not followed.
  RecoveryFile live;
  ASSERT_TRUE(live.Claim(state.path()));
  ASSERT_TRUE(QFile::link(victim, live.path()));
  ASSERT_TRUE(QFile::link(victim, live.path() + ".new"));
  EXPECT_EQ(live.Write(OneSequence()), "");
  EXPECT_EQ(test::FileType(live.path()), S_IFREG);
  EXPECT_EQ(Contents(victim), system);
  live.Release();
  EXPECT_EQ(Contents(victim), system);
}

// A file that cannot be recovered is kept aside, named in the error; the slot is free and the
// next start offers nothing. One that reads is back in the slot.
TEST_F(RecoveryFileTest, AFailedRecoveryFreesItsSlotAndAGoodOneStays) {
  Put(Slot(1), "not a sequence file");
  {
    RecoveryFile recovery;
    ASSERT_TRUE(recovery.Claim(state.path()));
    ASSERT_TRUE(recovery.Left().has_value());
    const SeqFileRead read = recovery.Read();
    EXPECT_FALSE(read.store.has_value());
    ASSERT_EQ(SetAside().size(), 1);
    EXPECT_TRUE(read.error.contains(SetAside().front())) << read.error.toStdString();
    EXPECT_FALSE(QFile::exists(Slot(1)));
  }
  RecoveryFile next;
  ASSERT_TRUE(next.Claim(state.path()));
  EXPECT_FALSE(next.Left().has_value());
  next.Release();

  ASSERT_EQ(WriteSeqFile(Slot(2), OneSequence()), "");
  RecoveryFile good;
  ASSERT_TRUE(good.Claim(state.path()));
  ASSERT_TRUE(good.Left().has_value());
  const SeqFileRead read = good.Read();
  ASSERT_TRUE(read.store.has_value()) << read.error.toStdString();
  EXPECT_EQ(EncodeSeqFile(*read.store), EncodeSeqFile(OneSequence()));
  EXPECT_EQ(Contents(good.path()), EncodeSeqFile(OneSequence()));
  EXPECT_EQ(SetAside().size(), 1);  // the failed one only
}

// A legal recovery file of 95.6 GB under a 1 GB address-space limit: refused with one message
// before it is read, in a process that ends normally, and not offered again at the next start.
TEST_F(RecoveryFileTest, ARecoveryFileTooBigForMemoryIsRefusedOnceWithoutACrash) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves terabytes of address space: no address-space limit fits it";
#endif
  ASSERT_TRUE(test::WriteSparseSeqFile(Slot(1), 32767, 32767));
  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    const rlimit limit{1LL << 30, 1LL << 30};
    ::setrlimit(RLIMIT_AS, &limit);
    RecoveryFile recovery;
    if (!recovery.Claim(state.path()) || !recovery.Left()) ::_exit(3);
    const SeqFileRead read = recovery.Read();
    const bool refused = !read.store && read.error.startsWith("it is too big for the memory there is: it needs ") &&
                         read.error.contains(" GB, ");
    ::_exit(refused ? 0 : 4);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  RecoveryFile next;
  ASSERT_TRUE(next.Claim(state.path()));
  EXPECT_FALSE(next.Left().has_value());
  EXPECT_EQ(SetAside().size(), 1);
}

}  // namespace
}  // namespace tavrik
