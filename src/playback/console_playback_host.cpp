/*
 * Puts playback commands on a RobotLink and turns trouble with the link into a playback failure. A
 * pose becomes a group move command and goes through SendCommand like any other, so failure
 * handling and the `sent` callback sit in one place.
 */
#include "playback/console_playback_host.h"

#include "servo/robot_link.h"
#include "servo/ssc_commands.h"

namespace tavrik {

ConsolePlaybackHost::ConsolePlaybackHost(SeqStore store, RobotLink& link, Platform& platform)
    : ModelledPlaybackHost(std::move(store), platform), link_(link) {
  lost_ = QObject::connect(&link_, &RobotLink::lost, &link_, [this](const QString& detail) {
    Fail(link_.Device() + " stopped working (" + detail + ")");
  });
}

// The connection's context object is the link, so Qt would keep the handler, with its captured
// `this`, for as long as the link lives.
ConsolePlaybackHost::~ConsolePlaybackHost() { QObject::disconnect(lost_); }

void ConsolePlaybackHost::SendPose(int16_t time) { SendCommand(GroupMoveCommand(pulses(), time), time); }

void ConsolePlaybackHost::SendCommand(const std::string& command, int moveTimeMs) {
  command_ = command;
  if (!link_.Send(command_, moveTimeMs)) {
    Fail(link_.Device() + " does not take the commands");
    return;
  }
  if (sent) sent(label(), command_);
}

qint64 ConsolePlaybackHost::WireBaudRate() { return link_.serial().BaudRate(); }

void ConsolePlaybackHost::WaitForLink() { link_.WaitUntilReady(); }

}  // namespace tavrik
