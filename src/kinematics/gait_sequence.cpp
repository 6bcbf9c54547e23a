/*
 * Turns a generated cycle into a sequence record: the gait parameters become a short description,
 * and each pose becomes a numbered step that takes its legs and torso from the cycle and its other
 * servos from the caller's pose.
 */
#include "kinematics/gait_sequence.h"

#include <cstdio>
#include <vector>

#include "common/fixed_text.h"
#include "servo/servo_table.h"

namespace tavrik {

namespace {

std::string Short(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

std::string GaitKindName(GaitKind kind) { return kind == GaitKind::Creep ? "creep" : "trot"; }

std::string GaitDescription(const GaitParameters& p) {
  std::vector<std::string> words = {"S" + Short(p.stride), "H" + Short(p.lift), "Z" + Short(p.height),
                                    "W" + Short(p.width)};
  // Placed right after the stride, the turn outlasts height and width when the text runs out of
  // room.
  if (p.turn != 0) words.insert(words.begin() + 1, "T" + Short(p.turn));
  std::string text;
  for (const std::string& word : words) {
    const std::string longer = text.empty() ? word : text + ' ' + word;
    // Stops at the first word that does not fit, so a shorter later word cannot follow a gap.
    if (longer.size() > FixedText15::kLength) break;
    text = longer;
  }
  return text;
}

SeqRecord GaitSequence(const GaitCycle& cycle, const GaitParameters& p, std::string_view name, const Pose& others) {
  SeqRecord seq;
  seq.Name = FixedText15::From(name);
  seq.Description = FixedText15::From(GaitDescription(p));
  const std::string kind = GaitKindName(p.kind);
  const std::string count = std::to_string(cycle.poses.size());
  // One slot more than there are poses: pose i goes to slot i + 1, slot 0 keeps its defaults, and
  // StepCount leaves it out.
  seq.Steps.resize(cycle.poses.size() + 1);
  for (std::size_t i = 0; i < cycle.poses.size(); ++i) {
    StepRecord& step = seq.Steps[i + 1];
    step.Number = static_cast<int16_t>(i + 1);
    step.Comment = FixedText15::From(kind + ' ' + std::to_string(i + 1) + '/' + count);
    Pose pose = cycle.poses[i];
    for (int servo = kTorso + 1; servo < kServoCount; ++servo) pose.at(servo) = others.at(servo);
    step.Values = pose.Values();
  }
  seq.StepCount = static_cast<int16_t>(cycle.poses.size());
  return seq;
}

}  // namespace tavrik
