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

ConsolePlaybackHost::~ConsolePlaybackHost() { QObject::disconnect(lost_); }

void ConsolePlaybackHost::SendPose(int16_t time) {
  command_ = GroupMoveCommand(pulses(), time);
  if (!link_.Send(command_, time)) {
    Fail(link_.Device() + " does not take the commands");
    return;
  }
  if (sent) sent(label(), command_);
}

void ConsolePlaybackHost::WaitForLink() { link_.WaitUntilReady(); }

}  // namespace tavrik
