#pragma once
// The step player's host for a program without windows (tavrik-seq play): the modelled sliders,
// with every group move written to a serial link.

#include <QMetaObject>
#include <string>

#include "playback/modelled_playback_host.h"

namespace tavrik {

class SerialLink;

class ConsolePlaybackHost : public ModelledPlaybackHost {
 public:
  // Plays from `store` (its CurSeq is the sequence played) to `link`, which the caller opened.
  ConsolePlaybackHost(SeqStore store, SerialLink& link, Platform& platform);
  ~ConsolePlaybackHost() override;
  ConsolePlaybackHost(const ConsolePlaybackHost&) = delete;
  ConsolePlaybackHost& operator=(const ConsolePlaybackHost&) = delete;

  // Called once a group move is on the wire, with the step label ("3 / 8") and the bytes sent.
  std::function<void(const QString& label, const std::string& command)> sent;

  // A failure also covers the device going away or refusing the bytes.
  void SendPose(int16_t moveTime) override;
  qint64 LinkBusyUs() override;

 private:
  SerialLink& link_;
  std::string command_;
  QMetaObject::Connection lost_;
};

}  // namespace tavrik
