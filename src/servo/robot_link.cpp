/*
 * Paces commands with one clock: Send waits for its ready time, announces the command, writes it,
 * then books its bytes and move time for the next wait. Opening resets the clock, while closing or
 * losing the port makes it forget the line and clears the live sender.
 */
#include "servo/robot_link.h"

#include <algorithm>

#include "servo/live_sender.h"
#include "servo/ssc_commands.h"

namespace tavrik {

RobotLink::RobotLink(Platform& platform, QObject* parent) : QObject(parent), platform_(platform) {
  live_ = new LiveSender(*this, this);
  connect(&serial_, &SerialLink::lost, this, [this](const QString& detail) {
    live_->Clear();
    clock_.ForgetLine();
    emit lost(detail);
  });
}

RobotLink::~RobotLink() = default;

SerialLink::OpenResult RobotLink::Open(const QString& device, int32_t baudRate) {
  clock_.Reset();
  return serial_.Open(device, baudRate);
}

void RobotLink::Close() {
  live_->Clear();
  serial_.Close();
  clock_.ForgetLine();
}

qint64 RobotLink::BusyForUs() {
  const std::optional<qint64> readyAt = clock_.ReadyAtUs();
  // A ready time already past counts as 0, not as a negative wait.
  return readyAt ? std::max<qint64>(*readyAt - platform_.NowUs(), 0) : 0;
}

void RobotLink::WaitUntilReady() {
  if (const std::optional<qint64> readyAt = clock_.ReadyAtUs()) platform_.SleepUntilUs(*readyAt);
}

bool RobotLink::Send(const std::string& bytes, int moveTimeMs) {
  WaitUntilReady();
  emit sending(QByteArray::fromStdString(bytes), moveTimeMs);
  const qint64 handed = platform_.NowUs();
  // Read before Write, because a failed write closes the port.
  const bool open = serial_.IsOpen();
  const bool left = open && serial_.Write(bytes);
  clock_.Left(handed, platform_.NowUs(), open ? bytes.size() : 0, serial_.BaudRate(), moveTimeMs);
  return left;
}

QString RobotLink::QueryVersion() {
  if (!Send(VersionQueryCommand())) return {};
  // ReadAvailable does not wait for data, so the reply gets its time here.
  platform_.Sleep(kVersionWaitMs);
  const std::string reply = serial_.ReadAvailable(kVersionReplyMaxLength);
  return QString::fromLatin1(reply.data(), static_cast<qsizetype>(reply.size()));
}

}  // namespace tavrik
