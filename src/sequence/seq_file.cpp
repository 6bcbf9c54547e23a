#include "sequence/seq_file.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "common/atomic_file.h"

namespace tavrik {

namespace {

static_assert(std::endian::native == std::endian::little, "the file layout is written as in memory");

// Encodes into a reused buffer and hands each full piece to a sink, so a file of any size needs
// no more than one piece of memory. A sink returning false stops the encoding.
class ChunkWriter {
 public:
  using Sink = ChunkSink;
  // A piece is at most `size` bytes (the whole output, when it is less than a megabyte).
  ChunkWriter(Sink sink, long long size)
      : buffer_(static_cast<std::size_t>(std::clamp<long long>(size, kSeqBlockBytes + kStepBlockBytes, kChunk))),
        sink_(std::move(sink)) {}

  // Makes room for the next n bytes.
  bool Room(std::size_t n) { return used_ + n <= buffer_.size() || Flush(); }
  bool Flush() {
    if (used_ > 0 && ok_) ok_ = sink_(buffer_.data(), used_);
    used_ = 0;
    return ok_;
  }
  void Int16(int16_t v) { Put(&v, 2); }
  void Text(const FixedText15& t) { Put(t.Bytes().data(), FixedText15::kLength); }
  void Float(float v) { Put(&v, 4); }

 private:
  static constexpr std::size_t kChunk = std::size_t{1} << 20;
  void Put(const void* p, std::size_t n) {
    std::memcpy(buffer_.data() + used_, p, n);
    used_ += n;
  }
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  bool ok_ = true;
  Sink sink_;
};

// Returns false when the sink stopped it.
long long EncodedSize(const SeqStore& store);

bool Encode(const SeqStore& store, ChunkWriter::Sink sink) {
  ChunkWriter w(std::move(sink), EncodedSize(store));
  w.Room(kSeqHeaderBytes);
  w.Int16(store.SeqCount);
  for (int s = 1; s <= store.SeqCount; ++s) {
    const SeqRecord& seq = store.Seqs[static_cast<std::size_t>(s)];
    if (!w.Room(kSeqBlockBytes)) return false;
    w.Int16(seq.Spare1);
    w.Int16(seq.Spare2);
    w.Int16(seq.Spare3);
    w.Int16(seq.Spare4);
    w.Int16(seq.StepCount);
    w.Int16(seq.Spare5);
    w.Text(seq.Name);
    w.Text(seq.Description);
    for (int k = 1; k <= seq.StepCount; ++k) {
      const StepRecord& step = seq.Steps[static_cast<std::size_t>(k)];
      if (!w.Room(kStepBlockBytes)) return false;
      w.Int16(step.Number);
      w.Text(step.Comment);
      for (float v : step.Values) w.Float(v);
    }
  }
  return w.Flush();
}

long long EncodedSize(const SeqStore& store) {
  long long size = kSeqHeaderBytes;
  for (int s = 1; s <= store.SeqCount; ++s) {
    size += kSeqBlockBytes + static_cast<long long>(kStepBlockBytes) * store.Seqs[static_cast<std::size_t>(s)].StepCount;
  }
  return size;
}

}  // namespace

QByteArray EncodeSeqFile(const SeqStore& store) {
  QByteArray bytes;
  bytes.reserve(static_cast<qsizetype>(EncodedSize(store)));
  Encode(store, [&bytes](const char* data, std::size_t size) {
    bytes.append(data, static_cast<qsizetype>(size));
    return true;
  });
  return bytes;
}

QString LoadFailureMessage(const QString& fileName, const QString& reason) {
  return QStringLiteral("Cannot load %1: %2").arg(QFileInfo(fileName).fileName(), reason);
}

QString WriteSeqFile(const QString& fileName, const SeqStore& store) {
  return WriteFileAtomically(
      fileName, [&store](const ChunkSink& sink) { return Encode(store, sink); }, EncodedSize(store));
}

}  // namespace tavrik
