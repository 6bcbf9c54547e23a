// Loads a .seq file the way File > Load does, or reads its bytes plainly into memory, and exits:
// the two sides of the load row of scripts/measure-seq-files.sh.
// Usage: tavrik-load-seq [--plain] FILE

#include <QFile>
#include <QString>
#include <cstdio>
#include <cstring>

#include "sequence/seq_file.h"

int main(int argc, char** argv) {
  const bool plain = argc == 3 && std::strcmp(argv[1], "--plain") == 0;
  if (argc != 2 && !plain) {
    std::fprintf(stderr, "usage: tavrik-load-seq [--plain] FILE\n");
    return 2;
  }
  const QString fileName = QString::fromLocal8Bit(argv[argc - 1]);
  if (plain) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return 1;
    const QByteArray bytes = file.readAll();
    std::printf("%lld bytes\n", static_cast<long long>(bytes.size()));
    return 0;
  }
  const tavrik::SeqFileRead read = tavrik::ReadSeqFile(fileName);
  if (!read.store) {
    std::fprintf(stderr, "%s\n", read.error.toLocal8Bit().constData());
    return 1;
  }
  std::printf("%d sequences\n", read.store->SeqCount);
  return 0;
}
