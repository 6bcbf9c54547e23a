#include "playback/step_player.h"

#include <algorithm>
#include <limits>

#include "common/conversions.h"
#include "sequence/sequence_motion.h"

namespace tavrik {

QString StepLabelText(int position, int seqTo) {
  return QString::number(position) + QStringLiteral(" / ") + QString::number(seqTo);
}

QString CommentText(const FixedText15& comment) {
  const std::string trimmed = comment.Trimmed();
  return QString::fromLatin1(trimmed.c_str());  // stops at the first NUL
}

const StepRecord* StepAt(const SeqStore& store, int position) {
  const SeqRecord* seq = CurrentSeq(store);
  if (seq == nullptr) return nullptr;
  if (position < 0 || position > seq->StepCount || position >= static_cast<int>(seq->Steps.size())) return nullptr;
  return &seq->Steps[static_cast<std::size_t>(position)];
}

int16_t CurrentStepCount(const SeqStore& store) {
  const SeqRecord* seq = CurrentSeq(store);
  return seq == nullptr ? int16_t{0} : static_cast<int16_t>(ListedSteps(*seq));
}

int StartSliderTarget(int stepCount, int sliderMin, int sliderMax) {
  return std::clamp(stepCount, sliderMin, sliderMax);
}

int EndSliderTarget(int value, int stepCount) {
  if (stepCount < 1) return 0;
  return std::clamp(value, 1, stepCount);
}

void StepPlayer::PlayingStep(const int16_t& fromStep, const int16_t& SeqTo, bool& bLoop, const bool& bRun,
                             bool bReverse, std::optional<double> loopCount) {
  ++depth_;
  struct Leave {
    StepPlayer& player;
    ~Leave() {
      if (--player.depth_ == 0) player.stopRequested_ = false;
    }
  } leave{*this};
  Platform& platform = host_.platform();
  if (depth_ == 1) platform.ForgetEscapePress();
  int16_t passes = 0;
  bool sent = false;
  eased_.Restart();
  // An edit during the playback may move the end box; it never lengthens the range being played.
  const int longestLast = SeqTo;
  for (;;) {
    bool failed = false;  // a step that cannot be applied ends the playback there
    const int first = fromStep;
    const int last = std::min<int>(SeqTo, longestLast);
    for (int k = 0; k <= last - first; ++k) {
      const int p = bReverse ? last - k : first + k;
      if (Stopping()) {
        bLoop = false;
        return;
      }
      host_.ShowStepLabel(StepLabelText(p, last));
      host_.StepShown(p);
      const StepRecord* slot = StepAt(host_.Store(), p);
      if (slot == nullptr) {
        failed = true;
        break;
      }
      const StepRecord step = *slot;  // a copy: slider handling may not pull the store from under it
      const Pose from = host_.PoseVariables();
      if (!ApplyStep(step)) {
        failed = true;
        break;
      }
      host_.ShowComment(CommentText(step.Comment));
      if (platform.EscapeHeld()) bLoop = false;
      if (bRun) {
        const SeqRecord* seq = CurrentSeq(host_.Store());
        const SequenceMotion motion = seq != nullptr ? MotionOf(*seq) : SequenceMotion{};
        const MotionKind kind = host_.MotionOverride().value_or(motion.kind);
        std::optional<Pose> after;
        if (kind == MotionKind::Through) {
          // The next step played, the range's first again when the loop goes on.
          const bool end = k == last - first;
          const bool wraps = bLoop && passes < std::numeric_limits<int16_t>::max() &&
                             loopCount.value_or(LeadingNumber(host_.LoopText().toStdString())) != passes + 1;
          const int next = end ? (bReverse ? last : first) : (bReverse ? p - 1 : p + 1);
          if (const StepRecord* n = StepAt(host_.Store(), next); n != nullptr && (!end || wraps)) {
            after = Pose{};
            for (int i = 0; i < kServoCount; ++i) after->at(i) = n->Values[i];
          }
        }
        const bool carriedOn =
            kind == MotionKind::None
                ? Send(StepMoveTimeMs(motion, host_.MoveTime()))
                : eased_.Send(host_, kind, StepMoveTimeMs(motion, host_.MoveTime()), from, after,
                              [this] { return Stopping(); }, [this](const Pose& pose) { ApplyValues(pose.Values()); });
        if (!carriedOn) {
          bLoop = false;
          return;  // the move in progress had its time; nothing more goes out
        }
        sent = true;
        host_.ShowNow();  // the window shows the step during its move
        platform.DoEvents();
      }
    }
    if (failed) {
      bLoop = false;
      break;
    }
    if (passes == std::numeric_limits<int16_t>::max()) bLoop = false;  // the counter is full
    else ++passes;
    if (loopCount.value_or(LeadingNumber(host_.LoopText().toStdString())) == passes) bLoop = false;
    if (!bLoop) break;
    // The pass ends when its last move has had its time: Escape pressed until then ends the loop
    // here, not one pass later. A loop that neither sends nor waits would never let a close
    // request or a key in.
    if (sent) host_.WaitForLink();
    platform.DoEvents();
    if (Stopping()) {
      bLoop = false;
      return;
    }
    if (platform.EscapeHeld()) {
      bLoop = false;
      break;
    }
  }
  // The playback ends when the robot has had the time for its last move.
  if (sent && !Stopping()) host_.WaitForLink();
}

bool StepPlayer::ApplyValues(const std::array<float, kServoCount>& values) {
  Pose& pose = host_.PoseVariables();
  for (int i = 0; i < kServoCount; ++i) {
    const float value = values[i];
    pose.at(i) = value;
    const double whole = RoundHalfEven(value);
    if (!(whole >= std::numeric_limits<int16_t>::min() && whole <= std::numeric_limits<int16_t>::max())) return false;
    if (!host_.SetSlider(i, static_cast<int>(whole))) return false;
  }
  return true;
}

bool StepPlayer::Send(int moveTimeMs) {
  const auto moveTime = static_cast<int16_t>(moveTimeMs);
  host_.ConvertPose();
  // Drawing and converting this step happened during the previous move and do not add to the
  // period.
  host_.WaitForLink();
  // A stop that came during the wait (an interrupt, say) lets no further move out.
  if (Stopping()) return false;
  host_.SendPose(moveTime);
  return true;
}

}  // namespace tavrik
