#pragma once
// The step player's host for a program without windows (tavrik-seq play): the modelled sliders,
// with every group move sent through the link to the robot.

#include <QMetaObject>
#include <string>

#include "playback/modelled_playback_host.h"

namespace tavrik {

class RobotLink;

class ConsolePlaybackHost : public ModelledPlaybackHost {
 public:
  // Plays from `store` (its CurSeq is the sequence played) to `link`, which the caller opened.
  ConsolePlaybackHost(SeqStore store, RobotLink& link, Platform& platform);
  ~ConsolePlaybackHost() override;
  ConsolePlaybackHost(const ConsolePlaybackHost&) = delete;
  ConsolePlaybackHost& operator=(const ConsolePlaybackHost&) = delete;

  // Called once a group move is on the wire, with the step label ("3 / 8") and the bytes sent.
  std::function<void(const QString& label, const std::string& command)> sent;

  // A failure also covers the device going away or refusing the bytes.
  void SendPose(int16_t moveTime) override;
  void SendCommand(const std::string& command, int moveTimeMs) override;
  qint64 WireBaudRate() override;
  void WaitForLink() override;

 private:
  RobotLink& link_;
  std::string command_;
  QMetaObject::Connection lost_;
};

}  // namespace tavrik
