#pragma once
// Files that are no regular files, made in a test's own temporary folder (never a real /dev
// node), and a huge sparse .seq file that takes almost no disk.

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QFile>
#include <QString>
#include <cstdint>
#include <cstring>

#include "sequence/seq_file.h"

namespace tavrik::test {

// A FIFO.
inline bool MakeFifo(const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0; }

// A character device with the numbers of /dev/full (every write fails: no space left), or of
// another device; needs the right to make device nodes (root).
inline bool MakeCharDevice(const QString& path, unsigned major = 1, unsigned minor = 7) {
  return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(major, minor)) == 0;
}

// What the path is, without following a link: S_IFIFO, S_IFCHR, S_IFLNK, S_IFREG ...; 0 when
// nothing is there.
inline unsigned FileType(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// A valid .seq file of `seqs` sequences of `steps` steps each, every step zero, written sparse:
// only the sequences' heads take disk. 32767 by 32767 is 95.6 GB long.
inline bool WriteSparseSeqFile(const QString& path, int seqs, int steps) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  const long long seqBytes = kSeqBlockBytes + static_cast<long long>(kStepBlockBytes) * steps;
  if (!file.resize(kSeqHeaderBytes + seqs * seqBytes)) return false;
  const auto count = static_cast<int16_t>(seqs);
  if (file.write(reinterpret_cast<const char*>(&count), 2) != 2) return false;
  SeqRecord head;
  head.StepCount = static_cast<int16_t>(steps);
  head.Name.Assign("Huge");
  char block[kSeqBlockBytes];
  EncodeSeqBlock(head, block);
  for (int s = 0; s < seqs; ++s) {
    if (!file.seek(kSeqHeaderBytes + s * seqBytes) || file.write(block, kSeqBlockBytes) != kSeqBlockBytes) return false;
  }
  return true;
}

}  // namespace tavrik::test
