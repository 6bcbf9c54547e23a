#pragma once
// The .seq file: the whole store as little-endian binary, no signature.
//   2 bytes  SeqCount
//   per sequence a 42-byte block: Spare1..Spare4, StepCount, Spare5 (16-bit each), Name, Description
//   (15 bytes each), then StepCount step blocks of 89 bytes: Number (16-bit), Comment (15 bytes),
//   Values 1..18 (32-bit IEEE floats). Spare slots 0 are never written.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sequence/seq_store.h"

namespace tavrik {

inline constexpr int kSeqHeaderBytes = 2;
inline constexpr int kSeqBlockBytes = 42;
inline constexpr int kStepBlockBytes = 89;

// The file's bytes for a store.
QByteArray EncodeSeqFile(const SeqStore& store);

// One block of the file into `to`: a sequence's 42 bytes (its StepCount as it is) or a step's 89.
inline constexpr int kStepCountOffset = 8;  // where a sequence block holds its StepCount
void EncodeSeqBlock(const SeqRecord& seq, char* to);
void EncodeStepBlock(const StepRecord& step, char* to);

// What a look over a file's bytes found. ok false: `error` says what is wrong and where (which
// sequence or step, the size needed and the size there is).
struct SeqFileCheck {
  bool ok = false;
  std::string error;
  int seqCount = 0;
  long long stepCount = 0;     // over all sequences
  long long dataBytes = 0;     // what the counts announce
  long long ignoredBytes = 0;  // bytes after that
};
// Checks bytes by their counts and sizes alone.
SeqFileCheck CheckSeqFile(std::string_view bytes);

// Parses bytes that CheckSeqFile accepted into a new store (CurSeq, CurStep, SeqEditMode 0).
SeqStore DecodeSeqFile(std::string_view bytes);

struct SeqFileRead {
  std::optional<SeqStore> store;  // empty on failure, and after a check of counts only
  QString error;                  // the reason, without the file name
  int seqCount = 0;
  long long stepCount = 0;
  long long ignoredBytes = 0;     // counted from the file's size, never read
};
// Takes a file's parts in file order as they are read.
class SeqFileSink {
 public:
  virtual ~SeqFileSink() = default;
  virtual void Begin(int seqCount) = 0;
  // A sequence's fields, StepCount included, before its steps; Steps is empty.
  virtual void Sequence(const SeqRecord& head) = 0;
  // Whether the steps of the sequence at `position` (from 1), whose head was just given, are
  // wanted; the reading seeks over those that are not.
  virtual bool WantsSteps(int /*position*/) { return true; }
  virtual void Step(const StepRecord& step) = 0;
  virtual void End() = 0;
};

enum class SeqFileReading { Decode, CountsOnly };
// Reads a regular file piece by piece, checking the counts against the file's size as it goes,
// into a new store that the caller takes only when the whole file checked out; the peak memory is
// the store plus one small buffer. CountsOnly reads the headers and seeks over the steps: the
// same errors, no store. The desktop program and the tool both load through here.
SeqFileRead ReadSeqFile(const QString& fileName, SeqFileReading how = SeqFileReading::Decode);
// A store loaded whole is refused before it is read when the memory it needs cannot be had,
// with an error that says both figures, and so is a load that runs out of memory all the same.
// The same reading handing each part to `sink` instead of keeping it: memory stays one buffer.
// The sink has taken the parts before a fault past them is found, so check the file first.
SeqFileRead ReadSeqFile(const QString& fileName, SeqFileSink& sink);
// Reads only the steps of the sequence at `position`: every other sequence comes as its head
// without a step list (StepCount 0). Memory holds one sequence, whatever the file's size.
SeqFileRead ReadOneSequence(const QString& fileName, int position);

// About how much memory a store of that many sequences and steps takes.
long long StoreBytes(long long seqCount, long long stepCount);

// The one message of a file that cannot be loaded: "Cannot load walk.seq: <reason>".
QString LoadFailureMessage(const QString& fileName, const QString& reason);

// Writes the store through a temporary file in the same folder that is flushed to disk and then
// renamed over the target, so a failure leaves an existing file as it was. Returns the reason of
// a failure, or an empty text.
QString WriteSeqFile(const QString& fileName, const SeqStore& store);

}  // namespace tavrik
