/*
 * Copies steps of one sequence either to the end of the target's current sequence or into a new
 * sequence at the end of the store. ImportSteps collects what it needs from the source first, then
 * runs its checks, and touches the target only when no refusal can follow. ReadImportSource
 * supplies a source store from a file, or the message to show.
 */
#include "sequence/seq_import.h"

#include <limits>

#include "sequence/latin1.h"
#include "sequence/seq_file.h"

namespace tavrik {

namespace {

constexpr int kMaxCount = std::numeric_limits<int16_t>::max();

QString Named(const SeqRecord& seq) { return "\"" + FromLatin1(seq.Name.Trimmed()) + "\""; }

ImportResult Refused(const QString& why) { return {QStringLiteral("Nothing was imported: ") + why, 0, 0, 0}; }

}  // namespace

ImportResult ImportSteps(SeqStore& target, const SeqStore& source, const ImportRequest& request) {
  const SeqRecord* from =
      request.sourceSeq > 0 && request.sourceSeq <= source.SeqCount ? SeqAt(source, request.sourceSeq) : nullptr;
  if (from == nullptr) return Refused(QStringLiteral("there is no sequence %1 to import from.").arg(request.sourceSeq));

  // Copies first: the source may be the sequence that grows.
  const int available = from->HasStepList() ? from->StepCount : 0;
  // Marks are indexed like steps, from 1, and steps past the end of the marks count as unticked.
  // With 3 steps, marks {0,0,1} bring step 2 alone and an empty list brings all 3.
  bool anyTicked = false;
  for (int k = 1; k <= available && k < static_cast<int>(request.marks.size()); ++k) anyTicked |= request.marks[k] != 0;
  std::vector<StepRecord> steps;
  for (int k = 1; k <= available; ++k) {
    const bool ticked = k < static_cast<int>(request.marks.size()) && request.marks[k] != 0;
    if (!anyTicked || ticked) steps.push_back(from->Steps[static_cast<std::size_t>(k)]);
  }
  // Taken before the store can grow: when source and target are one store, the resize below may
  // move the sequences and leave `from` dangling.
  SeqRecord header = *from;
  header.Steps.clear();
  header.StepCount = 0;

  SeqRecord* into = nullptr;
  if (request.intoCurrent) {
    into = target.CurSeq > 0 && target.CurSeq <= target.SeqCount ? CurrentSeq(target) : nullptr;
    if (into == nullptr) return Refused(QStringLiteral("there is no current sequence to add the steps to."));
    if (steps.empty()) return Refused(QStringLiteral("sequence %1 has no steps.").arg(Named(header)));
    // Added as int, so 32000 + 1000 gives 33000 and is refused instead of wrapping in 16 bits.
    if (into->StepCount + static_cast<int>(steps.size()) > kMaxCount) {
      return Refused(QStringLiteral("sequence %1 holds %2 steps; %3 more would exceed the %4 steps a sequence can "
                                    "hold.")
                         .arg(Named(*into))
                         .arg(into->StepCount)
                         .arg(steps.size())
                         .arg(kMaxCount));
    }
  } else {
    if (target.SeqCount >= kMaxCount) {
      return Refused(QStringLiteral("the store holds %1 sequences, as many as it can hold.").arg(kMaxCount));
    }
    ++target.SeqCount;
    target.Seqs.resize(static_cast<std::size_t>(target.SeqCount) + 1);
    into = &target.Seqs.back();
    *into = header;
  }

  ImportResult result;
  // Slot 0 is unused, so the distance from the start of the list is the position itself.
  result.seq = static_cast<int16_t>(into - target.Seqs.data());
  result.first = static_cast<int16_t>(into->StepCount + 1);
  result.count = static_cast<int16_t>(steps.size());
  if (!into->HasStepList()) into->Steps.resize(1);  // the spare slot comes with the first growth
  for (StepRecord& step : steps) {
    ++into->StepCount;
    step.Number = into->StepCount;
    into->Steps.push_back(std::move(step));
  }
  return result;
}

ImportSource ReadImportSource(const QString& fileName) {
  SeqFileRead read = ReadSeqFile(fileName);
  if (!read.store) return {std::nullopt, LoadFailureMessage(fileName, read.error)};
  return {std::move(read.store), QString()};
}

}  // namespace tavrik
