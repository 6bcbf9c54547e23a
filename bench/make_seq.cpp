// Writes a .seq file of about the given number of megabytes for scripts/measure-seq-files.sh:
// sequences of up to 32767 steps whose coxa angles sweep, the rest 0.
// Usage: tavrik-make-seq MEGABYTES FILE

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "sequence/seq_file.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tavrik-make-seq MEGABYTES FILE\n");
    return 2;
  }
  using namespace tavrik;
  const long long bytes = std::atoll(argv[1]) * 1000000LL;
  long long steps = bytes / kStepBlockBytes;
  SeqStore store;
  Pose pose;
  for (int q = 0; steps > 0; ++q) {
    AddSeq(store, "Walk " + std::to_string(q), "long");
    store.CurSeq = store.SeqCount;
    const int n = static_cast<int>(std::min<long long>(steps, 32767));
    store.Seqs.back().Steps.reserve(static_cast<std::size_t>(n) + 1);
    for (int k = 0; k < n; ++k) {
      pose.CoxaAngle[k % 4] = static_cast<float>(k) / 7.0f;
      StoreStep(store, true, -1, pose, "step");
    }
    steps -= n;
  }
  const QString reason = WriteSeqFile(QString::fromLocal8Bit(argv[2]), store);
  if (!reason.isEmpty()) {
    std::fprintf(stderr, "%s\n", reason.toLocal8Bit().constData());
    return 1;
  }
  return 0;
}
