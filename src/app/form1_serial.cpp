// The main window's serial link: the port, baud-rate and move-time boxes, Connect/Disconnect, and
// the three controller commands.

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

#include "app/form1.h"
#include "common/conversions.h"
#include "common/widgets.h"
#include "playback/step_player.h"
#include "servo/port_names.h"
#include "servo/serial_link.h"
#include "settings/settings_file.h"
#include "servo/serial_panel.h"
#include "servo/ssc_commands.h"

namespace tavrik {

namespace {

// The rule of the three boxes: an emptied box gets the property back (which runs this again);
// otherwise the property takes the text's leading number, rounded halves to even, saturated.
template <typename T, typename Set>
void NumberBoxChange(QLineEdit* box, T current, Set set, T (*parse)(std::string_view)) {
  const QString text = box->text();
  if (text.isEmpty()) {
    box->setText(QString::fromStdString(IntToText(current)));
    return;
  }
  set(parse(text.toStdString()));
}

}  // namespace

void Form1::BuildSerialLink() {
  serial_ = new SerialPanel(centralWidget());
  link_ = new SerialLink(this);
  NameControl(statusBar(), "statusBar", "Status");
  connect(serial_->txtCom, &QLineEdit::textChanged, this, &Form1::txtCom_Change);
  connect(serial_->txtBR, &QLineEdit::textChanged, this, &Form1::txtBR_Change);
  connect(serial_->txtssctime, &QLineEdit::textChanged, this, &Form1::txtssctime_Change);
  connect(link_, &SerialLink::lost, this, &Form1::LinkLost);
}

void Form1::FillPortLists() {
  const QString folder = SettingsFolder(platform_.ProgramFolder());
  const QStringList system = SystemSerialDevices();
  serial_->FillPortLists(ExistingPortDevices(folder, system));
}

void Form1::ShowSerialSettings() {
  serial_->txtssctime->setText(QString::fromStdString(IntToText(sscTime_)));
  serial_->txtCom->setText(QString::fromStdString(IntToText(comPort_)));
  serial_->txtBR->setText(QString::fromStdString(IntToText(baudRate_)));
}

void Form1::txtCom_Change() {
  NumberBoxChange<int16_t>(serial_->txtCom, comPort_, [this](int16_t v) { setComPort(v); }, TextToInt16);
}

void Form1::txtBR_Change() {
  NumberBoxChange<int32_t>(serial_->txtBR, baudRate_, [this](int32_t v) { setBaudRate(v); }, TextToInt32);
}

void Form1::txtssctime_Change() {
  NumberBoxChange<int16_t>(serial_->txtssctime, sscTime_, [this](int16_t v) { setSSCtime(v); }, TextToInt16);
}

void Form1::SendPWMtoSSC(const int16_t& SSCtime) {
  sscCommand_ = GroupMoveCommand(pwm_, SSCtime);
  if (link_->IsOpen()) link_->Write(sscCommand_);
}

void Form1::DisableServo(bool& bEn) {
  if (!bEn) return;
  sscCommand_ = SwitchOffCommand();
  link_->Write(sscCommand_);  // a closed link takes nothing, quietly
}

QString Form1::QueryVersion() {
  sscCommand_ = VersionQueryCommand();
  link_->Write(sscCommand_);
  sscCommand_.clear();
  platform_.Sleep(kVersionWaitMs);
  sscCommand_ = link_->ReadAvailable(kVersionReplyMaxLength);
  return QString::fromLatin1(sscCommand_.data(), static_cast<qsizetype>(sscCommand_.size()));
}

void Form1::ToggleLink() {
  QPushButton* button = cmdAction_[kConnect];
  if (link_->IsOpen()) {
    // Pressed during a sending playback: the move in progress runs to its end first.
    player_->WaitForPreviousMove();
    bool on = true;
    DisableServo(on);
    link_->Close();
  } else {
    const QString port = PortName(comPort_);
    const QString device = ResolvePort(SettingsFolder(platform_.ProgramFolder()), comPort_);
    const SerialLink::OpenResult result = link_->Open(device, baudRate_);
    if (result.failure != OpenFailure::None) {
      // The device's group is worth joining only when it may read and write the device.
      const QFileInfo info(device);
      const QString group = info.permission(QFile::ReadGroup | QFile::WriteGroup) ? info.group() : QString();
      statusBar()->showMessage(OpenFailureText(result.failure, port, device, group, baudRate_, result.detail));
    } else {
      statusBar()->clearMessage();
    }
    if (result.failure == OpenFailure::InUse) {
      serial_->txtSSC->setText(kPortUsedText);
      return;
    }
    if (link_->IsOpen()) serial_->txtSSC->setText(QueryVersion());
  }
  if (link_->IsOpen()) {
    button->setText("Disconnect");
  } else {
    serial_->txtSSC->clear();
    button->setText("Connect");
  }
}

void Form1::LinkLost(const QString& detail) {
  statusBar()->showMessage(LostLinkText(PortName(comPort_), link_->Device(), detail));
  serial_->txtSSC->clear();
  cmdAction_[kConnect]->setText("Connect");
}

}  // namespace tavrik
