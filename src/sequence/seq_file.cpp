#include "sequence/seq_file.h"

#include <QFile>
#include <QFileInfo>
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
  explicit ChunkWriter(Sink sink) : buffer_(kChunk), sink_(std::move(sink)) {}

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
bool Encode(const SeqStore& store, ChunkWriter::Sink sink) {
  ChunkWriter w(std::move(sink));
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

class Reader {
 public:
  explicit Reader(const char* in) : in_(in) {}
  int16_t Int16() { return Get<int16_t>(); }
  float Float() { return Get<float>(); }
  void Text(FixedText15& t) {
    std::memcpy(t.Bytes().data(), in_, FixedText15::kLength);
    in_ += FixedText15::kLength;
  }

 private:
  template <typename T>
  T Get() {
    T v;
    std::memcpy(&v, in_, sizeof v);
    in_ += sizeof v;
    return v;
  }
  const char* in_;
};

int16_t ReadInt16At(std::string_view bytes, long long offset) {
  int16_t v;
  std::memcpy(&v, bytes.data() + offset, 2);
  return v;
}

std::string Bytes(long long n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }

std::string Cut(long long size, long long needed) {
  return "the file ends after " + Bytes(size) + ", " + std::to_string(needed) + " needed";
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

SeqFileCheck CheckSeqFile(std::string_view bytes) {
  SeqFileCheck r;
  const auto size = static_cast<long long>(bytes.size());
  if (size < kSeqHeaderBytes) {
    r.error = "the file is " + Bytes(size) + " long, at least 2 needed for the sequence count";
    return r;
  }
  const int seqCount = ReadInt16At(bytes, 0);
  if (seqCount < 0) {
    r.error = "the sequence count is " + std::to_string(seqCount) + "; it cannot be negative";
    return r;
  }
  long long offset = kSeqHeaderBytes;
  for (int s = 1; s <= seqCount; ++s) {
    const std::string where = "sequence " + std::to_string(s) + ": ";
    if (offset + kSeqBlockBytes > size) {
      r.error = where + Cut(size, offset + kSeqBlockBytes);
      return r;
    }
    const int stepCount = ReadInt16At(bytes, offset + 8);
    if (stepCount < 0) {
      r.error = where + "the step count is " + std::to_string(stepCount) + "; it cannot be negative";
      return r;
    }
    offset += kSeqBlockBytes;
    const long long needed = offset + static_cast<long long>(kStepBlockBytes) * stepCount;
    if (needed > size) {
      const long long whole = (size - offset) / kStepBlockBytes;  // complete steps present
      r.error = "sequence " + std::to_string(s) + ", step " + std::to_string(whole + 1) + " of " +
                std::to_string(stepCount) + ": " + Cut(size, offset + (whole + 1) * kStepBlockBytes);
      return r;
    }
    offset = needed;
    r.stepCount += stepCount;
  }
  r.ok = true;
  r.seqCount = seqCount;
  r.dataBytes = offset;
  r.ignoredBytes = size - offset;
  return r;
}

SeqStore DecodeSeqFile(std::string_view bytes) {
  SeqStore store;
  Reader in(bytes.data());
  store.SeqCount = in.Int16();
  store.Seqs.resize(static_cast<std::size_t>(store.SeqCount) + 1);
  for (int s = 1; s <= store.SeqCount; ++s) {
    SeqRecord& seq = store.Seqs[static_cast<std::size_t>(s)];
    seq.Spare1 = in.Int16();
    seq.Spare2 = in.Int16();
    seq.Spare3 = in.Int16();
    seq.Spare4 = in.Int16();
    seq.StepCount = in.Int16();
    seq.Spare5 = in.Int16();
    in.Text(seq.Name);
    in.Text(seq.Description);
    seq.Steps.resize(static_cast<std::size_t>(seq.StepCount) + 1);
    for (int k = 1; k <= seq.StepCount; ++k) {
      StepRecord& step = seq.Steps[static_cast<std::size_t>(k)];
      step.Number = in.Int16();
      in.Text(step.Comment);
      for (float& v : step.Values) v = in.Float();
    }
  }
  return store;
}

SeqFileRead ReadSeqFile(const QString& fileName) {
  SeqFileRead result;
  const QFileInfo info(fileName);
  if (info.isDir()) {
    result.error = "it is a folder";
    return result;
  }
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) {
    result.error = info.exists() ? LowercaseReason(file.errorString()) : QStringLiteral("the file does not exist");
    return result;
  }
  // Read, not mapped: a mapped file that another program shortens meanwhile would crash the program.
  const QByteArray buffer = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    result.error = LowercaseReason(file.errorString());
    return result;
  }
  const std::string_view bytes(buffer.constData(), static_cast<std::size_t>(buffer.size()));
  const SeqFileCheck check = CheckSeqFile(bytes);
  if (!check.ok) {
    result.error = QString::fromStdString(check.error);
    return result;
  }
  result.store = DecodeSeqFile(bytes);
  result.ignoredBytes = check.ignoredBytes;
  return result;
}

QString LoadFailureMessage(const QString& fileName, const QString& reason) {
  return QStringLiteral("Cannot load %1: %2").arg(QFileInfo(fileName).fileName(), reason);
}

QString WriteSeqFile(const QString& fileName, const SeqStore& store) {
  return WriteFileAtomically(
      fileName, [&store](const ChunkSink& sink) { return Encode(store, sink); }, EncodedSize(store));
}

}  // namespace tavrik
