#include "playback/console_playback_host.h"

#include "common/conversions.h"
#include "servo/serial_link.h"
#include "servo/ssc_commands.h"

namespace tavrik {

ConsolePlaybackHost::ConsolePlaybackHost(SeqStore store, SerialLink& link, Platform& platform)
    : store_(std::move(store)), link_(link), platform_(platform) {
  sliders_.UseServoLimits();
  lost_ = QObject::connect(&link_, &SerialLink::lost, &link_, [this](const QString& detail) {
    Fail(link_.Device() + " stopped working (" + detail + ")");
  });
}

ConsolePlaybackHost::~ConsolePlaybackHost() { QObject::disconnect(lost_); }

bool ConsolePlaybackHost::SetSlider(int logicalIndex, int value) {
  const ServoFact& servo = kServos[logicalIndex];
  if (!sliders_[logicalIndex].Contains(value)) {
    Fail("step " + label_ + ": " + servo.name + " " + QString::fromStdString(FloatToText(pose_.at(logicalIndex))) +
         " is outside " + QString::number(servo.limitMin) + ".." + QString::number(servo.limitMax) +
         "; the playback stops there");
    return false;
  }
  sliders_.SetValue(logicalIndex, value);
  return true;
}

void ConsolePlaybackHost::ConvertPose() { pwm_ = CalculateAllPWM(pose_, calibration_); }

void ConsolePlaybackHost::SendPose(int16_t time) {
  command_ = GroupMoveCommand(pwm_, time);
  if (!link_.Write(command_)) {
    Fail(link_.Device() + " does not take the commands");
    return;
  }
  if (sent) sent(label_, command_);
}

bool ConsolePlaybackHost::Closing() { return !failure_.isEmpty() || (stopRequested && stopRequested()); }

void ConsolePlaybackHost::Fail(const QString& reason) {
  if (failure_.isEmpty()) failure_ = reason;
}

}  // namespace tavrik
