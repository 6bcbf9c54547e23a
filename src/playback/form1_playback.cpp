#include "playback/form1_playback.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include "app/form1.h"
#include "playback/demo.h"
#include "playback/playback_panel.h"

namespace tavrik {

Form1PlaybackHost::Form1PlaybackHost(Form1& form)
    : send([&form](int16_t moveTime) { form.SendPWMtoSSC(moveTime); }), form_(form) {}

SeqStore& Form1PlaybackHost::Store() { return form_.store(); }
Pose& Form1PlaybackHost::PoseVariables() { return form_.pose(); }

bool Form1PlaybackHost::SetSlider(int logicalIndex, int value) {
  QScrollBar* slider = form_.PoseSlider(logicalIndex);
  // setValue would clamp silently; a value outside the range ends the playback instead.
  if (value < slider->minimum() || value > slider->maximum()) return false;
  slider->setValue(value);
  return true;
}

void Form1PlaybackHost::ShowStepLabel(const QString& text) { form_.playback().lblStep->setText(text); }
void Form1PlaybackHost::ShowComment(const QString& text) { form_.txtComment()->setText(text); }
QString Form1PlaybackHost::LoopText() { return form_.playback().txtLoop->text(); }
int16_t Form1PlaybackHost::MoveTime() { return form_.SSCtime(); }
void Form1PlaybackHost::ConvertPose() { form_.CalculateAllPWM(); }

void Form1PlaybackHost::SendPose(int16_t moveTime) { send(moveTime); }

Platform& Form1PlaybackHost::platform() { return form_.platform(); }
bool Form1PlaybackHost::Closing() { return form_.IsClosing(); }

// Only the pending repaints run: user input and timers wait for the events after the move.
void Form1PlaybackHost::ShowNow() { QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest); }

int Form1PlayTarget::SequenceEntries() { return form_.cbSeq()->count(); }

bool Form1PlayTarget::SelectSequence(int entry) {
  QComboBox* list = form_.cbSeq();
  if (entry < 0 || entry >= list->count()) return false;
  list->setCurrentIndex(entry);  // the main window's selection handling runs on a change
  // Current even where the selection did not change.
  form_.store().CurSeq = static_cast<int16_t>(entry + 1);
  return true;
}

void Form1PlayTarget::PlayingStep(const int16_t& fromStep, const int16_t& SeqTo, bool& bLoop, bool& bRun,
                                  bool& bReverse, std::optional<double> loopCount) {
  form_.PlayingStep(fromStep, SeqTo, bLoop, bRun, bReverse, loopCount);
}

bool Form1PlayTarget::Closing() { return form_.IsClosing(); }

void RunDemo(Form1& form) {
  Form1PlayTarget target(form);
  RunDemo(target, form.store(), form.platform(), &form);
}

}  // namespace tavrik
