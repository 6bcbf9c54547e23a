#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include "common/available_memory.h"
#include "common/regular_file.h"
#include "sequence/seq_file.h"

namespace tavrik {

namespace {

static_assert(std::endian::native == std::endian::little, "the file layout is read as in memory");

// Where the bytes come from. Take hands out the next n bytes (a block at most), or null when
// fewer are left; Available then says how many there were.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual const char* Take(std::size_t n) = 0;
  virtual bool Skip(long long n) = 0;
  virtual std::size_t Available() const = 0;
  // A failure of the system, as opposed to bytes missing; empty when there was none.
  virtual QString Failure() const { return {}; }
};

class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
  const char* Take(std::size_t n) override {
    if (n > bytes_.size() - pos_) return nullptr;
    const char* p = bytes_.data() + pos_;
    pos_ += n;
    return p;
  }
  bool Skip(long long n) override {
    if (static_cast<unsigned long long>(n) > bytes_.size() - pos_) return false;
    pos_ += static_cast<std::size_t>(n);
    return true;
  }
  std::size_t Available() const override { return bytes_.size() - pos_; }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

class FileSource : public ByteSource {
 public:
  explicit FileSource(RegularFile& file) : file_(file), buffer_(kBuffer) {}
  const char* Take(std::size_t n) override {
    if (end_ - pos_ < n && !Fill(n)) return nullptr;
    const char* p = buffer_.data() + pos_;
    pos_ += n;
    return p;
  }
  bool Skip(long long n) override {
    const auto held = static_cast<long long>(end_ - pos_);
    if (n <= held) {
      pos_ += static_cast<std::size_t>(n);
      return true;
    }
    pos_ = end_ = 0;
    sought_ = true;
    return file_.Skip(n - held);
  }
  std::size_t Available() const override { return end_ - pos_; }
  QString Failure() const override { return failed_ ? file_.Error() : QString(); }

 private:
  static constexpr std::size_t kBuffer = std::size_t{1} << 20;
  static constexpr std::size_t kAfterSeek = 512;
  bool Fill(std::size_t n) {
    std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
    // Right after a seek only a head is wanted, most likely followed by another seek: reading a
    // whole buffer there would read the file after all.
    const std::size_t want = sought_ ? std::min(kBuffer - end_, std::max(n, kAfterSeek)) : kBuffer - end_;
    sought_ = false;
    const long long got = file_.Read(buffer_.data() + end_, want);
    if (got < 0) {
      failed_ = true;
      return false;
    }
    end_ += static_cast<std::size_t>(got);
    return end_ >= n;
  }
  RegularFile& file_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool failed_ = false;
  bool sought_ = false;
};

std::string Bytes(long long n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }

std::string Cut(long long size, long long needed) {
  return "the file ends after " + Bytes(size) + ", " + std::to_string(needed) + " needed";
}

int16_t Int16At(const char* p) {
  int16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

// Builds a store from the parts: lists reserved and then appended, so no step is zero-filled
// before it is read.
class StoreSink : public SeqFileSink {
 public:
  StoreSink(SeqStore& store, long long size) : store_(store), size_(size) {}
  void Begin(int seqCount) override {
    store_.SeqCount = static_cast<int16_t>(seqCount);
    // No more slots than the file has room for blocks: a 2-byte file may claim 32767 sequences.
    store_.Seqs.reserve(static_cast<std::size_t>(std::min<long long>(seqCount, (size_ - 2) / kSeqBlockBytes)) + 1);
    store_.Seqs.emplace_back();
  }
  void Sequence(const SeqRecord& head) override {
    SeqRecord& seq = store_.Seqs.emplace_back(head);
    seq.Steps.reserve(static_cast<std::size_t>(head.StepCount) + 1);
    seq.Steps.emplace_back();
  }
  void Step(const StepRecord& step) override { store_.Seqs.back().Steps.push_back(step); }
  void End() override {}

 private:
  SeqStore& store_;
  long long size_;
};

// Walks the file's structure, checking every count against `size` before it is relied on; with a
// sink given, decodes the parts into it, else seeks over the steps. A source that holds fewer bytes than `size` promised (a file
// shortened meanwhile) is reported as a file of the size it turned out to have.
class Scanner {
 public:
  Scanner(ByteSource& in, long long size, SeqFileSink* into) : in_(in), size_(size), into_(into) {}

  SeqFileCheck Run() {
    if (size_ < kSeqHeaderBytes) {
      return Fail("the file is " + Bytes(size_) + " long, at least 2 needed for the sequence count");
    }
    const char* header = Take(kSeqHeaderBytes);
    if (header == nullptr) {
      Short("the file is " + Bytes(size_) + " long, at least 2 needed for the sequence count");
      return result_;
    }
    const int seqCount = Int16At(header);
    if (seqCount < 0) return Fail("the sequence count is " + std::to_string(seqCount) + "; it cannot be negative");
    if (into_ != nullptr) into_->Begin(seqCount);
    for (int s = 1; s <= seqCount; ++s) {
      if (!Sequence(s)) return result_;
    }
    if (into_ != nullptr) into_->End();
    result_.ok = true;
    result_.seqCount = seqCount;
    result_.dataBytes = offset_;
    result_.ignoredBytes = size_ - offset_;
    return result_;
  }

 private:
  SeqFileCheck Fail(std::string error) {
    result_.ok = false;
    result_.error = std::move(error);
    return result_;
  }

  const char* Take(std::size_t n) {
    const char* p = in_.Take(n);
    if (p != nullptr) {
      offset_ += static_cast<long long>(n);
    } else {
      size_ = offset_ + static_cast<long long>(in_.Available());
      failure_ = in_.Failure();
    }
    return p;
  }

  // A read that came up short: the system's reason if there is one, else the cut as measured.
  bool Short(const std::string& cut) {
    Fail(failure_.isEmpty() ? cut : failure_.toStdString());
    return false;
  }

  bool Sequence(int s) {
    const std::string where = "sequence " + std::to_string(s) + ": ";
    const long long blockEnd = offset_ + kSeqBlockBytes;
    if (blockEnd > size_) return Short(where + Cut(size_, blockEnd));
    const char* b = Take(kSeqBlockBytes);
    if (b == nullptr) return Short(where + Cut(size_, blockEnd));
    stepStart_ = offset_;
    const int stepCount = Int16At(b + 8);
    if (stepCount < 0) {
      Fail(where + "the step count is " + std::to_string(stepCount) + "; it cannot be negative");
      return false;
    }
    const long long needed = offset_ + static_cast<long long>(kStepBlockBytes) * stepCount;
    if (needed > size_) return Short(StepCut(s, stepCount));
    result_.stepCount += stepCount;
    if (into_ != nullptr) {
      SeqRecord seq;
      seq.Spare1 = Int16At(b);
      seq.Spare2 = Int16At(b + 2);
      seq.Spare3 = Int16At(b + 4);
      seq.Spare4 = Int16At(b + 6);
      seq.StepCount = static_cast<int16_t>(stepCount);
      seq.Spare5 = Int16At(b + 10);
      std::memcpy(seq.Name.Bytes().data(), b + 12, FixedText15::kLength);
      std::memcpy(seq.Description.Bytes().data(), b + 27, FixedText15::kLength);
      into_->Sequence(seq);
    }
    if (into_ == nullptr || !into_->WantsSteps(s)) {
      if (!in_.Skip(needed - offset_)) return Short(StepCut(s, stepCount));
      offset_ = needed;
      return true;
    }
    for (int k = 1; k <= stepCount; ++k) {
      const char* p = Take(kStepBlockBytes);
      if (p == nullptr) return Short(StepCut(s, stepCount));
      StepRecord step;
      step.Number = Int16At(p);
      std::memcpy(step.Comment.Bytes().data(), p + 2, FixedText15::kLength);
      std::memcpy(step.Values.data(), p + 17, sizeof step.Values);
      into_->Step(step);
    }
    return true;
  }

  // Names the first step of sequence s that is not wholly there.
  std::string StepCut(int s, int stepCount) const {
    const long long start = stepStart_;
    const long long whole = (size_ - start) / kStepBlockBytes;
    return "sequence " + std::to_string(s) + ", step " + std::to_string(whole + 1) + " of " +
           std::to_string(stepCount) + ": " + Cut(size_, start + (whole + 1) * kStepBlockBytes);
  }

  ByteSource& in_;
  long long size_;
  SeqFileSink* into_;
  long long offset_ = 0;
  long long stepStart_ = 0;  // where the current sequence's steps begin
  QString failure_;
  SeqFileCheck result_;
};

}  // namespace

SeqFileCheck CheckSeqFile(std::string_view bytes) {
  MemorySource in(bytes);
  return Scanner(in, static_cast<long long>(bytes.size()), nullptr).Run();
}

SeqStore DecodeSeqFile(std::string_view bytes) {
  SeqStore store;
  MemorySource in(bytes);
  StoreSink sink(store, static_cast<long long>(bytes.size()));
  Scanner(in, static_cast<long long>(bytes.size()), &sink).Run();
  return store;
}

namespace {

SeqFileRead Read(const QString& fileName, SeqFileSink* sink, SeqStore* store) {
  SeqFileRead result;
  RegularFile file(fileName);
  if (!file.IsOpen()) {
    result.error = file.Error();
    return result;
  }
  std::optional<StoreSink> storeSink;
  if (store != nullptr) sink = &storeSink.emplace(*store, file.Size());
  FileSource in(file);
  const SeqFileCheck check = Scanner(in, file.Size(), sink).Run();
  if (!check.ok) {
    result.error = QString::fromStdString(check.error);
    return result;
  }
  result.seqCount = check.seqCount;
  result.stepCount = check.stepCount;
  result.ignoredBytes = check.ignoredBytes;
  return result;
}

}  // namespace

long long StoreBytes(long long seqCount, long long stepCount) {
  return (seqCount + 1) * static_cast<long long>(sizeof(SeqRecord)) +
         (stepCount + seqCount) * static_cast<long long>(sizeof(StepRecord));
}

SeqFileRead ReadSeqFile(const QString& fileName, SeqFileReading how) {
  SeqFileRead counts = Read(fileName, nullptr, nullptr);
  if (how == SeqFileReading::CountsOnly || !counts.error.isEmpty()) return counts;
  // Seeking over the steps costs a moment, while a store beyond the memory there is would end
  // the program (at every start, for a recovery file).
  const long long needed = StoreBytes(counts.seqCount, counts.stepCount);
  const long long available = AvailableMemoryBytes();
  if (needed > available) {
    counts.error = QStringLiteral("it is too big for the memory there is: it needs %1, %2 can be had")
                       .arg(MemoryText(needed), MemoryText(available));
    return counts;
  }
  SeqStore store;
  SeqFileRead result;
  try {
    result = Read(fileName, nullptr, &store);
  } catch (const std::bad_alloc&) {
    store = SeqStore();
    result = SeqFileRead();
    result.error = QStringLiteral("it is too big for the memory there is: it needs %1").arg(MemoryText(needed));
  }
  if (result.error.isEmpty()) result.store = std::move(store);
  return result;
}

SeqFileRead ReadSeqFile(const QString& fileName, SeqFileSink& sink) { return Read(fileName, &sink, nullptr); }

namespace {

class OneSequenceSink : public SeqFileSink {
 public:
  OneSequenceSink(SeqStore& store, int position) : store_(store), position_(position) {}
  void Begin(int seqCount) override {
    store_.SeqCount = static_cast<int16_t>(seqCount);
    store_.Seqs.emplace_back();
  }
  void Sequence(const SeqRecord& head) override {
    SeqRecord& seq = store_.Seqs.emplace_back(head);
    if (static_cast<int>(store_.Seqs.size()) - 1 != position_) {
      seq.StepCount = 0;
      return;
    }
    seq.Steps.reserve(static_cast<std::size_t>(head.StepCount) + 1);
    seq.Steps.emplace_back();
  }
  bool WantsSteps(int position) override { return position == position_; }
  void Step(const StepRecord& step) override { store_.Seqs.back().Steps.push_back(step); }
  void End() override {}

 private:
  SeqStore& store_;
  int position_;
};

}  // namespace

SeqFileRead ReadOneSequence(const QString& fileName, int position) {
  SeqStore store;
  OneSequenceSink sink(store, position);
  SeqFileRead result = Read(fileName, &sink, nullptr);
  if (result.error.isEmpty()) result.store = std::move(store);
  return result;
}

}  // namespace tavrik
