#include "servo/live_sender.h"

#include <utility>

#include "servo/robot_link.h"

namespace tavrik {

LiveSender::LiveSender(RobotLink& link, QObject* parent) : QObject(parent), link_(link) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  // When the timer fires the link's turn has come: Send waits out what its clock still asks.
  connect(&timer_, &QTimer::timeout, this, [this] { Pump(true); });
}

void LiveSender::Submit(LiveCommand command) {
  Submit([command = std::move(command)] { return command; });
}

void LiveSender::Submit(std::function<LiveCommand()> make) {
  waiting_ = std::move(make);
  session_ = link_.Session();
  Pump();
}

void LiveSender::Hold() {
  ++holds_;
  timer_.stop();
}

void LiveSender::Release() {
  if (holds_ > 0) --holds_;
  Pump();
}

void LiveSender::Clear() {
  waiting_ = nullptr;
  timer_.stop();
}

void LiveSender::Pump(bool due) {
  if (!waiting_ || holds_ > 0) return;
  if (!link_.IsOpen() || link_.Session() != session_) {
    Clear();  // a pose from before the link went must not spring out after a reconnect
    return;
  }
  const qint64 busyUs = due ? 0 : link_.BusyForUs();
  if (busyUs > 0) {
    timer_.start(static_cast<int>((busyUs + 999) / 1000));
    return;
  }
  const LiveCommand command = std::exchange(waiting_, nullptr)();
  if (link_.Send(command.bytes, command.moveTimeMs)) {
    emit sent(QByteArray::fromStdString(command.bytes));
  }
}

}  // namespace tavrik
