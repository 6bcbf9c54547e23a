#pragma once
// The one-click pose edits and the rules of the pose sliders, as pure functions over the pose and
// an interface to the sliders. Setting a slider runs its change handling at once, which writes the
// slider's whole degree into the pose; the edits therefore write the variables first, so values with
// fractions (set by playback) survive where a slider's value does not change.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "servo/pose.h"

namespace tavrik {

// What the edits need of the eighteen pose sliders, by logical index.
class PoseSliderAccess {
 public:
  virtual ~PoseSliderAccess() = default;
  virtual int Value(int logical) const = 0;
  // Runs the slider's change handling at once when the value really changes.
  virtual void SetValue(int logical, int value) = 0;
};

// Exchanges the poses of legs first and second: variables, then sliders (first's, then second's).
void SwapLegs(Pose& pose, PoseSliderAccess& sliders, int first, int second);

// Copies leg from's pose onto leg to, unchanged (no mirroring): variables, then sliders.
void CopyLeg(Pose& pose, PoseSliderAccess& sliders, int from, int to);

// Every pose slider and variable back to 0, legs first.
void ResetPose(Pose& pose, PoseSliderAccess& sliders);

// The buttons Command1..Command12 in number order. "X Swap" exchanges the left and right legs
// (LF with RF, then LR with RR); "Demo" plays stored sequences and is not an edit.
enum class EditKind { Swap, Copy, XSwap, Reset, Demo };
struct EditCommand {
  const char* caption;
  EditKind kind;
  int first;   // swap: first leg; copy: source
  int second;  // swap: second leg; copy: destination
};
inline constexpr int kEditCommandCount = 12;
inline constexpr std::array<EditCommand, kEditCommandCount> kEditCommands = {{
    {"Swap RR/LF", EditKind::Swap, RR, LF},
    {"Swap LR/LF", EditKind::Swap, LR, LF},
    {"Swap RR/RF", EditKind::Swap, RF, RR},
    {"Swap RR/LR", EditKind::Swap, RR, LR},
    {"LR = RF", EditKind::Copy, RF, LR},
    {"Reset", EditKind::Reset, -1, -1},
    {"RF = LR", EditKind::Copy, LR, RF},
    {"RR = LF", EditKind::Copy, LF, RR},
    {"RF = LF", EditKind::Copy, LF, RF},
    {"X Swap", EditKind::XSwap, LF, RF},
    {"RR = LR", EditKind::Copy, LR, RR},
    {"Demo", EditKind::Demo, -1, -1},
}};

// Runs the edit of button CommandN (1..12); "Demo" does nothing here.
void RunEditCommand(int number, Pose& pose, PoseSliderAccess& sliders);

// The step a user typed into the arrow or page step box: the leading number rounded halves to
// even; nothing when that lies outside 1..32767 (no number at all reads as 0).
std::optional<int16_t> StepFromText(std::string_view text);

// A step value loaded from the settings, made usable: outside 1..32767 it falls back to 1.
int16_t UsableStep(int16_t step);

// One wheel event moves a pose slider one degree: up for a positive distance, down for a negative
// one, never past its limits; a zero distance moves nothing.
int WheelStep(int value, int min, int max, int distance);

// The value a CoG slider at v gives leg's target slider: v for the front legs, -v for the rear,
// clamped to the target's own limits.
int CogTarget(int v, int leg, int min, int max);

}  // namespace tavrik
