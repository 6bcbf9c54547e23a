// The controller's commands on many steps at once: the clipboard, reordering, mirroring and
// offsetting joints. The logic is in sequence/step_commands; here are the edits and the messages.

#include <QLocale>

#include "app/sequencer_app.h"
#include "common/conversions.h"
#include "sequence/step_commands.h"

namespace tavrik {

namespace {

// Builds the text that names an edit: a count of 1 gives "Cut 1 Step", 3 gives "Cut 3 Steps".
QString StepsWhat(const char* verb, std::size_t count) {
  return count == 1 ? QStringLiteral("%1 1 Step").arg(QLatin1String(verb))
                    : QStringLiteral("%1 %2 Steps").arg(QLatin1String(verb)).arg(count);
}

}  // namespace

// No positions means the command acts on the current step. The result can still be empty, so
// callers test it before using front() or back() and before opening an Edit.
std::vector<int> SequencerApp::StepTargets(const std::vector<int>& positions) const {
  return ValidPositions(store(), positions.empty() ? std::vector<int>{store().CurStep} : positions);
}

// The last position becomes the current step, and all of them are selected. An empty list returns
// before the document is marked unsaved, so a command that changed nothing can pass its result
// straight in.
void SequencerApp::ShowChangedSteps(const std::vector<int>& positions) {
  if (positions.empty()) return;
  document_.SetCurStep(static_cast<int16_t>(positions.back()));
  RefreshStepList();
  document_.setSeqSaved(false);
  if (view_ != nullptr) view_->ShowSelectedSteps(positions, positions.back());
}

// The clip carries the same steps twice, as bytes and as tab-separated text with the locale's
// decimal point; PasteSteps prefers the bytes. The early return comes before CurrentSeq is
// dereferenced.
StepsClip SequencerApp::CopySteps(const std::vector<int>& positions) const {
  const std::vector<StepRecord> steps = tavrik::CopySteps(store(), StepTargets(positions));
  if (steps.empty()) return {};
  return {StepsToBytes(steps), StepsToTsv(*CurrentSeq(store()), steps, QLocale().decimalPoint().toStdString())};
}

// Does its own refresh instead of calling ShowChangedSteps, since the cut positions no longer name
// the steps that were there.
void SequencerApp::CutSteps(const std::vector<int>& positions) {
  const std::vector<int> targets = StepTargets(positions);
  if (targets.empty()) return;
  Edit edit(document_, StepsWhat("Cut", targets.size()), Touches::CurrentSequence);
  RemoveSteps(edit.store(), targets);
  // The step that now stands where the first cut one was (or the last one) is current.
  const int count = ListedSteps(*CurrentSeq(store()));
  // Cutting 3 and 4 of 6 leaves 4 steps, and min(3, 4) keeps 3 current; cutting 5 and 6 gives
  // min(5, 4) = 4. With every step cut it becomes 0, and nothing is selected below.
  document_.SetCurStep(static_cast<int16_t>(std::min(targets.front(), count)));
  RefreshStepList();
  document_.setSeqSaved(false);
  if (view_ != nullptr && count > 0) view_->ShowSelectedSteps({store().CurStep}, store().CurStep);
}

// Both forms are read before the Edit opens, so unreadable text ends here with nothing to discard.
void SequencerApp::PasteSteps(const QByteArray& bytes, const QString& text) {
  if (CurrentSeq(store()) == nullptr || store().SeqCount == 0) return;
  std::vector<StepRecord> steps = StepsFromBytes(bytes);
  if (steps.empty()) {
    auto read = StepsFromTsv(text);
    if (const TsvError* error = std::get_if<TsvError>(&read)) {
      ShowError(QStringLiteral("Cannot paste the steps. %1. Nothing was changed.").arg(error->Describe()));
      return;
    }
    steps = std::move(std::get<std::vector<StepRecord>>(read));
  }
  const int count = ListedSteps(*CurrentSeq(store()));
  // With 5 steps and step 2 current, the paste goes in after 2; a current step outside 1 to 5
  // makes it go after 5, at the end.
  const int after = store().CurStep >= 1 && store().CurStep <= count ? store().CurStep : count;
  // The label needs the count now, because the next line moves the steps away.
  Edit edit(document_, StepsWhat("Paste", steps.size()), Touches::CurrentSequence);
  const std::vector<int> pasted = InsertSteps(edit.store(), after, std::move(steps));
  if (pasted.empty()) {
    edit.Discard();
    ShowError(QStringLiteral("Cannot paste: a sequence holds at most 32767 steps."));
    return;
  }
  ShowChangedSteps(pasted);
}

// The copies go in as one block after the last target: duplicating 2 and 4 puts them at 5 and 6.
// They are taken from the store before InsertSteps runs. The tavrik:: prefix is needed because the
// member CopySteps hides the free function.
void SequencerApp::DuplicateSteps(const std::vector<int>& positions) {
  const std::vector<int> targets = StepTargets(positions);
  if (targets.empty()) return;
  Edit edit(document_, StepsWhat("Duplicate", targets.size()), Touches::CurrentSequence);
  ShowChangedSteps(InsertSteps(edit.store(), targets.back(), tavrik::CopySteps(store(), targets)));
}

void SequencerApp::MoveSteps(const std::vector<int>& positions, int delta) {
  const std::vector<int> targets = StepTargets(positions);
  if (targets.empty()) return;
  Edit edit(document_, StepsWhat("Move", targets.size()), Touches::CurrentSequence);
  const std::vector<int> moved = tavrik::MoveSteps(edit.store(), targets, delta);
  // Unchanged positions count as no move, so the document isn't marked unsaved.
  if (moved != targets) ShowChangedSteps(moved);
}

void SequencerApp::MoveStepsBefore(const std::vector<int>& positions, int before) {
  const std::vector<int> targets = StepTargets(positions);
  if (targets.empty()) return;
  Edit edit(document_, StepsWhat("Move", targets.size()), Touches::CurrentSequence);
  const std::vector<int> moved = tavrik::MoveStepsBefore(edit.store(), targets, before);
  if (moved != targets) ShowChangedSteps(moved);
}

void SequencerApp::MirrorSteps(const std::vector<int>& positions, bool shiftByHalf) {
  const std::vector<int> targets = StepTargets(positions);
  if (targets.empty()) return;
  Edit edit(document_, StepsWhat("Mirror", targets.size()), Touches::CurrentSequence);
  const std::vector<int> changed = tavrik::MirrorSteps(edit.store(), targets, shiftByHalf);
  // Only with the half shift does an empty result mean refusal; otherwise it falls through to
  // ShowChangedSteps, which ignores it.
  if (shiftByHalf && changed.empty()) {
    edit.Discard();
    ShowError(QStringLiteral("Cannot mirror: a sequence holds at most 32767 steps."));
    return;
  }
  ShowChangedSteps(changed);
}

void SequencerApp::OffsetJoints(const std::vector<int>& positions, const std::array<bool, kServoCount>& joints,
                                float degrees) {
  const std::vector<int> targets = StepTargets(positions);
  // A zero offset or no chosen joint ends here, before an Edit is opened.
  if (targets.empty() || degrees == 0 || std::find(joints.begin(), joints.end(), true) == joints.end()) return;
  Edit edit(document_, StepsWhat("Offset", targets.size()), Touches::CurrentSequence);
  if (const auto refused = tavrik::OffsetJoints(edit.store(), targets, joints, degrees)) {
    edit.Discard();
    const ServoFact& servo = kServos[static_cast<std::size_t>(refused->joint)];
    // Positions index Steps directly, without subtracting one: row 3 is Steps[3].
    const StepRecord& step = CurrentSeq(store())->Steps[static_cast<std::size_t>(refused->position)];
    ShowError(QStringLiteral("Step %1 (row %2), %3 would be %4, outside %5 to %6. Nothing was changed.")
                  .arg(step.Number)
                  .arg(refused->position)
                  .arg(QLatin1String(servo.name))
                  .arg(QString::fromStdString(FloatToText(refused->value)))
                  .arg(servo.limitMin)
                  .arg(servo.limitMax));
    return;
  }
  ShowChangedSteps(targets);
}

}  // namespace tavrik
