#include "playback/console_playback_host.h"

#include "common/conversions.h"
#include "servo/serial_link.h"
#include "servo/ssc_commands.h"

namespace tavrik {

ConsolePlaybackHost::ConsolePlaybackHost(SeqStore store, SerialLink& link, Platform& platform)
    : store_(std::move(store)), link_(link), platform_(platform) {
  lost_ = QObject::connect(&link_, &SerialLink::lost, &link_, [this](const QString& detail) {
    Fail(link_.Device() + " stopped working (" + detail + ")");
  });
}

ConsolePlaybackHost::~ConsolePlaybackHost() { QObject::disconnect(lost_); }

bool ConsolePlaybackHost::SetSlider(int logicalIndex, int value) {
  const ServoFact& servo = kServos[logicalIndex];
  if (value < servo.limitMin || value > servo.limitMax) {
    Fail("step " + label_ + ": " + servo.name + " " + QString::fromStdString(FloatToText(pose_.at(logicalIndex))) +
         " is outside " + QString::number(servo.limitMin) + ".." + QString::number(servo.limitMax) +
         "; the playback stops there");
    return false;
  }
  if (sliders_[logicalIndex] != value) {
    sliders_[logicalIndex] = value;
    pose_.at(logicalIndex) = static_cast<float>(value);
  }
  return true;
}

void ConsolePlaybackHost::ConvertPose() { pwm_ = CalculateAllPWM(pose_, calibration_); }

void ConsolePlaybackHost::SendPose(int16_t time) {
  command_ = GroupMoveCommand(pwm_, time);
  if (!link_.Write(command_, time)) {
    Fail(link_.Device() + " does not take the commands");
    return;
  }
  if (sent) sent(label_, command_);
}

qint64 ConsolePlaybackHost::LinkBusyUs() { return link_.BusyForUs(); }

bool ConsolePlaybackHost::Closing() { return !failure_.isEmpty() || (stopRequested && stopRequested()); }

void ConsolePlaybackHost::Fail(const QString& reason) {
  if (failure_.isEmpty()) failure_ = reason;
}

}  // namespace tavrik
