#pragma once
// The link to the robot: the serial port, the live sender and the one clock of the wire. Every
// sender (a playback, live posing, the switch-off, the version query) goes through Send, which
// holds a command until the previous one's move has had its time and its bytes have crossed the
// line, whoever sent it. The clock is the platform's, so a test's fake clock paces it too.

#include <QObject>
#include <QString>
#include <cstdint>
#include <string>

#include "common/platform.h"
#include "servo/live_sender.h"
#include "servo/serial_link.h"
#include "servo/wire_pace.h"

namespace tavrik {

class RobotLink : public QObject {
  Q_OBJECT
 public:
  explicit RobotLink(Platform& platform, QObject* parent = nullptr);
  ~RobotLink() override;

  // Opens `device` at `baudRate` (see SerialLink::Open); what was sent before is forgotten.
  SerialLink::OpenResult Open(const QString& device, int32_t baudRate);
  // Drops a waiting live pose and closes the port; sends nothing.
  void Close();
  bool IsOpen() const { return serial_.IsOpen(); }
  QString Device() const { return serial_.Device(); }
  // Changes at every Open, so a pose made for one connection never goes out on the next.
  quint64 Session() const { return serial_.Session(); }

  // Microseconds until the next command may leave; 0 when it may leave now.
  qint64 BusyForUs();
  // Blocks until the next command may leave.
  void WaitUntilReady();
  // Sends a whole command (CR included) once the link is ready for it; it has left when this
  // returns. `moveTimeMs` is the move it starts: the next command waits for it, even when the link
  // is closed and the command went nowhere (a playback on screen keeps the robot's pace). False
  // when the link is closed or the bytes did not all leave.
  bool Send(const std::string& bytes, int moveTimeMs = 0);
  // Asks the controller for its version and returns what came back within the reply's time (at
  // most kVersionReplyMaxLength characters); empty when closed or silent.
  QString QueryVersion();

  // Pose changes as they happen, coalesced (see LiveSender).
  LiveSender& live() { return *live_; }
  // The port itself, for tests that look at the descriptor.
  SerialLink& serial() { return serial_; }

 signals:
  // The open link failed and has been closed; `detail` is the system's text.
  void lost(const QString& detail);
  // A command's turn has come: it leaves now when the link is open, and goes nowhere otherwise.
  void sending(const QByteArray& command, int moveTimeMs);

 private:
  Platform& platform_;
  SerialLink serial_;
  WireClock clock_;
  LiveSender* live_ = nullptr;
};

}  // namespace tavrik
