#pragma once
// The main window as the step player, the sequencer and the demo see it.

#include <functional>

#include "playback/play_target.h"
#include "playback/step_player.h"

namespace tavrik {

class Form1;

class Form1PlaybackHost : public PlaybackHost {
 public:
  explicit Form1PlaybackHost(Form1& form);

  // Puts a converted pose on the wire; the main window's group move unless a test watches it.
  std::function<void(int16_t moveTime)> send;

  SeqStore& Store() override;
  Pose& PoseVariables() override;
  bool SetSlider(int logicalIndex, int value) override;
  void ShowStepLabel(const QString& text) override;
  void ShowComment(const QString& text) override;
  QString LoopText() override;
  int16_t MoveTime() override;
  void ConvertPose() override;
  void SendPose(int16_t moveTime) override;
  Platform& platform() override;
  bool Closing() override;
  void ShowNow() override;

 private:
  Form1& form_;
};

class Form1PlayTarget : public PlayTarget {
 public:
  explicit Form1PlayTarget(Form1& form) : form_(form) {}

  int SequenceEntries() override;
  bool SelectSequence(int entry) override;
  void PlayingStep(const int16_t& fromStep, const int16_t& SeqTo, bool& bLoop, bool& bRun, bool& bReverse,
                   std::optional<double> loopCount) override;
  bool Closing() override;

 private:
  Form1& form_;
};

// The "Demo" button.
void RunDemo(Form1& form);

}  // namespace tavrik
