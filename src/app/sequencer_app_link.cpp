// The controller's serial link: the port, baud-rate and move-time boxes, Connect/Disconnect and
// the three controller commands.

#include "app/sequencer_app.h"
#include "common/conversions.h"
#include "servo/port_names.h"
#include "servo/live_sender.h"
#include "servo/ssc_commands.h"

namespace tavrik {

namespace {
QString Number(long long value) { return QString::fromStdString(IntToText(value)); }
// A message about the link stays until the link changes or this long has passed.
constexpr int kLinkStatusMs = 10000;
}  // namespace

void SequencerApp::FillPortLists(const IniText& settings) {
  const QStringList system = SystemSerialDevices();
  QStringList devices;
  for (int n = 1; n <= kPortListSize; ++n) devices << ExistingPortDevice(settings, n, system);
  if (view_ != nullptr) view_->ShowPorts(devices);
}

void SequencerApp::ShowSerialSettings() {
  SetText(Text::txtssctime, Number(settings_.SSCtime));
  SetText(Text::txtCom, Number(settings_.ComPort));
  SetText(Text::txtBR, Number(settings_.BaudRate));
}

// An emptied box gets the property back (which runs this again); otherwise the property takes the
// text's leading number, rounded halves to even, saturated at its type's limits.
void SequencerApp::NumberBoxChange(Text box) {
  const QString& typed = text(box);
  switch (box) {
    case Text::txtCom:
      if (typed.isEmpty()) return SetText(box, Number(settings_.ComPort));
      settings_.ComPort = TextToInt16(typed.toStdString());
      break;
    case Text::txtBR:
      if (typed.isEmpty()) return SetText(box, Number(settings_.BaudRate));
      settings_.BaudRate = TextToInt32(typed.toStdString());
      break;
    case Text::txtssctime:
      if (typed.isEmpty()) return SetText(box, Number(settings_.SSCtime));
      settings_.SSCtime = TextToInt16(typed.toStdString());
      break;
    default:
      break;
  }
}

void SequencerApp::SendPWMtoSSC(const int16_t& SSCtime) {
  sscCommand_ = GroupMoveCommand(pwm_, SSCtime);
  link_->Send(sscCommand_, SSCtime);
}

void SequencerApp::PoseChanged() {
  if (view_ != nullptr) view_->ShowPose();
  if (!checked(Check::ckLive) || !link_->IsOpen() || poseBatches_ > 0) return;
  // Made when its turn on the wire comes: the pose as it is then.
  link_->live().Submit([this] {
    CalculateAllPWM();
    sscCommand_ = GroupMoveCommand(pwm_, settings_.SSCtime);
    return LiveCommand{sscCommand_, settings_.SSCtime};
  });
}

void SequencerApp::DisableServo(bool& bEn) {
  if (!bEn) return;
  sscCommand_ = SwitchOffCommand();
  // After the move in progress, which the link waits out.
  if (link_->IsOpen()) link_->Send(sscCommand_);
}

void SequencerApp::ToggleLink() {
  if (link_->IsOpen()) {
    // Pressed during a sending playback: the move in progress runs to its end first (the link
    // holds the switch-off until then).
    link_->live().Clear();
    bool on = true;
    DisableServo(on);
    link_->Close();
    if (view_ != nullptr) view_->ShowStatus(QString(), 0);
  } else {
    const QString port = PortName(settings_.ComPort);
    const QString device = ResolvePort(LoadSettingsText(platform_.ProgramFolder()).text, settings_.ComPort);
    const SerialLink::OpenResult result = link_->Open(device, settings_.BaudRate);
    if (view_ != nullptr) {
      view_->ShowStatus(result.failure == OpenFailure::None
                            ? QString()
                            : OpenFailureText(result.failure, port, device, GroupToJoin(device), settings_.BaudRate,
                                              result.detail),
                        kLinkStatusMs);
    }
    if (result.failure == OpenFailure::InUse) {
      SetText(Text::txtSSC, kPortUsedText);
      return;
    }
    if (link_->IsOpen()) SetText(Text::txtSSC, link_->QueryVersion());
  }
  if (!link_->IsOpen()) SetText(Text::txtSSC, QString());
  if (view_ != nullptr) view_->ShowLinkOpen(link_->IsOpen());
}

void SequencerApp::LinkLost(const QString& detail) {
  if (view_ != nullptr) {
    view_->ShowStatus(LostLinkText(PortName(settings_.ComPort), link_->Device(), detail), kLinkStatusMs);
  }
  SetText(Text::txtSSC, QString());
  if (view_ != nullptr) view_->ShowLinkOpen(false);
}

}  // namespace tavrik
