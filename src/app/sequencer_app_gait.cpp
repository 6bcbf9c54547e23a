// The controller's side of the robot model's tools: the model in use, and a generated cycle
// becoming a sequence of the store.

#include "app/sequencer_app.h"
#include "kinematics/gait_sequence.h"
#include "sequence/sequence_names.h"

namespace tavrik {

RobotModel SequencerApp::robotModel() const {
  RobotModel model = settings_.robot;
  model.coxa = settings_.lengths.CoxaLength;
  model.femur = settings_.lengths.FemurLength;
  model.tibia = settings_.lengths.TibiaLength;
  return model;
}

bool SequencerApp::AddGait(const GaitParameters& parameters, const GaitCycle& cycle) {
  if (cycle.poses.empty()) return false;
  Edit edit(document_, "Create Gait");
  SeqStore& store = edit.store();
  const std::string name = UnusedSequenceName(store, GaitKindName(parameters.kind));
  if (!AddSeq(store, name, "")) {
    edit.Discard();
    ShowError(QStringLiteral("No room for another sequence in this file."));
    return false;
  }
  store.Seqs.back() = GaitSequence(cycle, parameters, name, pose_);
  ShowAddedSequence(store.SeqCount);
  // The whole cycle is the range Play goes round with Loop, from its first step.
  ChooseRow(0, true);
  SetSlider(Slider::HScroll8, store.Seqs.back().StepCount);
  return true;
}

}  // namespace tavrik
