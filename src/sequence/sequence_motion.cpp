/*
 * Converts between a sequence's first two spare fields and its move time and motion kind, and
 * describes values that do not read as they are. MotionOf and MotionFieldsProblem apply the same
 * limits, so a change to one must be made in the other.
 */
#include "sequence/sequence_motion.h"

namespace tavrik {

SequenceMotion MotionOf(const SeqRecord& seq) {
  SequenceMotion motion;
  motion.moveTimeMs = seq.Spare1 > 0 ? seq.Spare1 : 0;
  // The range is checked before the cast; otherwise kind keeps its default, None.
  if (seq.Spare2 >= 0 && seq.Spare2 < kMotionKindCount) motion.kind = static_cast<MotionKind>(seq.Spare2);
  return motion;
}

void SetMotion(SeqRecord& seq, const SequenceMotion& motion) {
  // The field has 16 bits, so times above 32767 do not fit.
  seq.Spare1 = static_cast<int16_t>(motion.moveTimeMs);
  seq.Spare2 = static_cast<int16_t>(motion.kind);
}

QString MotionFieldsProblem(const SeqRecord& seq, int position) {
  QString problem;
  if (seq.Spare1 < 0) problem = QStringLiteral("move time %1 read as 0").arg(seq.Spare1);
  if (seq.Spare2 < 0 || seq.Spare2 >= kMotionKindCount) {
    if (!problem.isEmpty()) problem += QStringLiteral(", ");
    problem += QStringLiteral("motion kind %1 read as none").arg(seq.Spare2);
  }
  if (problem.isEmpty()) return problem;
  return QStringLiteral("sequence %1 \"%2\": ").arg(position).arg(QString::fromLatin1(seq.Name.Trimmed().c_str())) +
         problem;
}

QString FirstMotionFieldsProblem(const SeqStore& store) {
  for (int i = 1; i <= store.SeqCount && i < static_cast<int>(store.Seqs.size()); ++i) {
    QString problem = MotionFieldsProblem(store.Seqs[static_cast<std::size_t>(i)], i);
    if (!problem.isEmpty()) return problem;
  }
  return {};
}

}  // namespace tavrik
