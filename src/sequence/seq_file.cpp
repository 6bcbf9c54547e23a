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
  void Int16(int16_t v) {
    std::memcpy(buffer_.data() + used_, &v, 2);
    used_ += 2;
  }
  // The next n bytes, to be filled.
  char* Take(std::size_t n) {
    used_ += n;
    return buffer_.data() + used_ - n;
  }

 private:
  static constexpr std::size_t kChunk = std::size_t{1} << 20;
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
    EncodeSeqBlock(seq, w.Take(kSeqBlockBytes));
    for (int k = 1; k <= seq.StepCount; ++k) {
      if (!w.Room(kStepBlockBytes)) return false;
      EncodeStepBlock(seq.Steps[static_cast<std::size_t>(k)], w.Take(kStepBlockBytes));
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

void EncodeSeqBlock(const SeqRecord& seq, char* to) {
  for (const int16_t v : {seq.Spare1, seq.Spare2, seq.Spare3, seq.Spare4, seq.StepCount, seq.Spare5}) {
    std::memcpy(to, &v, 2);
    to += 2;
  }
  std::memcpy(to, seq.Name.Bytes().data(), FixedText15::kLength);
  std::memcpy(to + FixedText15::kLength, seq.Description.Bytes().data(), FixedText15::kLength);
}

void EncodeStepBlock(const StepRecord& step, char* to) {
  std::memcpy(to, &step.Number, 2);
  std::memcpy(to + 2, step.Comment.Bytes().data(), FixedText15::kLength);
  std::memcpy(to + 2 + FixedText15::kLength, step.Values.data(), sizeof(float) * kServoCount);
}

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
