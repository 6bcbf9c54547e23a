// The main window's serial link through real serial I/O on a pseudo-terminal.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QScrollBar>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPort>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <limits>

#include "app/form1.h"
#include "common/conversions.h"
#include "editor/editor_panel.h"
#include "fake_platform.h"
#include "playback/playback_panel.h"
#include "sequence/seq_store.h"
#include "pty_peer.h"
#include "spoken.h"
#include "simulator_process.h"
#include "servo/serial_link.h"
#include "servo/serial_panel.h"
#include "servo/ssc_commands.h"
#include "servo/wire_pace.h"
#include "store_setup.h"
#include "tools/robot_view.h"
#include "tools/robot_window.h"

namespace tavrik {
namespace {

using test::PtyPeer;

// The controller answers while the program sleeps its few milliseconds.
class WirePlatform : public test::FakePlatform {
 public:
  // The base call comes first so that the wait is noted in sleeps. The hook then runs before Sleep
  // returns, which puts the reply on the line by the time the program reads it.
  void Sleep(int milliseconds) override {
    FakePlatform::Sleep(milliseconds);
    if (onSleep) onSleep();
  }
  // Stays in force for later sleeps until it is replaced, so tests set it to nullptr after
  // connecting: otherwise a later sleep would take a move off the line as the query and answer it.
  std::function<void()> onSleep;
};

class Form1SerialTest : public ::testing::Test {
 protected:
  // The ini file and programFolder have to be in place before Form1 is built, since the window
  // takes its port list from them at start. COM5 leads to the pseudo-terminal and COM6 to a path
  // in the folder at which no file is made.
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(peer.ok());
    WritePorts("COM5=" + QString::fromStdString(peer.path()) + "\nCOM6=" + folder.filePath("unplugged") + "\n");
    platform.programFolder = folder.path();
    form = std::make_unique<Form1>(platform);
    form->show();
    serial().txtCom->setText("5");
    serial().txtBR->setText("9600");
  }

  void WritePorts(const QString& lines) {
    QFile ini(folder.filePath("Tavrik.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(("[Options]\nBaudRate=9600\n\n[Ports]\n" + lines).toUtf8());
  }

  // The far end answers VER with `reply` during the program's wait.
  void AnswerVersion(const std::string& reply) {
    // The query is taken first, then answered, and the wait lasts until the bytes have arrived at
    // the program's own handle. The smaller of the two lengths counts: "v\r" waits for 2 bytes,
    // while a longer reply waits for no more than the program reads.
    platform.onSleep = [this, reply] {
      query = peer.ReadCommand();
      peer.Write(reply);
      test::WaitForUnread(static_cast<int>(form->app().link().serial().port().handle()),
                          std::min<int>(static_cast<int>(reply.size()), kVersionReplyMaxLength));
    };
  }

  SerialPanel& serial() { return form->serial(); }
  QPushButton* connectButton() { return form->cmdAction(static_cast<int>(Command::Connect)); }

  QTemporaryDir folder;
  PtyPeer peer;
  WirePlatform platform;
  std::unique_ptr<Form1> form;
  std::string query;
};

TEST_F(Form1SerialTest, DisconnectDuringASendingPlaybackLetsTheMoveInProgressEnd) {
  AnswerVersion("v\r");
  connectButton()->click();
  platform.onSleep = nullptr;
  platform.sleeps.clear();
  test::SetUpStore(form->app().document(), [](SeqStore& store) {
    AddSeq(store, "Walk", "c");
    store.CurSeq = 1;
    for (int k = 0; k < 3; ++k) StoreStep(store, true, -1, Pose{}, "");
  });
  form->app().FillSeqCombo();
  form->app().document().SetCurStep(1);
  form->playback().HScroll8->setValue(3);
  form->playback().ckExec->setChecked(true);
  serial().txtssctime->setText("100");
  bool pressed = false;
  qint64 offAt = -1;
  // Playback runs this hook when it lets events through, the first time after the first move was
  // written. The flag has to be set before the click, since switching off waits and may come
  // through here again, and a second click would act on the button once more.
  platform.onDoEvents = [&] {
    if (!pressed) {
      pressed = true;
      const qint64 sentAt = platform.now;
      connectButton()->click();  // right after the first group move left
      // platform.now is the fake clock, so the difference is the time the click spent waiting,
      // whatever the speed of the machine.
      offAt = platform.now - sentAt;
    }
  };
  form->cmdAction(static_cast<int>(Command::Play))->click();
  // The switch-off waited out the first move's 100 ms and its bytes' time on the line at 9600
  // baud, the longer; the playback then went on without a port.
  const std::string wire = peer.ReadFor(200);
  const std::string first = wire.substr(0, wire.find('\r') + 1);
  // Adding 999 before dividing rounds microseconds up to a whole millisecond, so the wait is not
  // shorter than the bytes' time on the line. A move of 144 bytes at ten bits a byte takes 150 ms
  // at 9600 baud, which is more than the 100 ms of the move.
  EXPECT_EQ(offAt, std::max<qint64>(100, (WireTimeUs(first.size(), 9600) + 999) / 1000));
  EXPECT_EQ(wire.substr(0, 4), "#28 ");
  EXPECT_EQ(wire.substr(wire.find('\r') + 1), SwitchOffCommand());  // one move, then off
  EXPECT_FALSE(form->app().link().IsOpen());
}

TEST_F(Form1SerialTest, ConnectShowsTheVersionMovesArriveExactAndDisconnectSwitchesOff) {
  AnswerVersion("tavrik-sim 1.02\r");
  connectButton()->click();
  EXPECT_EQ(query, "VER\r");
  EXPECT_EQ(QString(connectButton()->text()).remove('&'), "Disconnect");
  EXPECT_EQ(test::SpokenName(connectButton()), "Disconnect");  // a screen reader says what it shows
  EXPECT_EQ(serial().txtSSC->text(), "tavrik-sim 1.");  // 13 characters, the rest not read
  EXPECT_EQ(platform.sleeps, std::vector<int>({kVersionWaitMs}));

  form->app().pose().CoxaAngle[RF] = 10;
  form->app().CalculateAllPWM();
  const int16_t moveTime = 200;
  form->app().SendPWMtoSSC(moveTime);
  // The first two LF joints carry their neutral pulses, 1522 and 1554, and the 10 degrees at the
  // RF coxa come out as P1094 on channel 25. The space between T200 and the carriage return
  // belongs to the exact command.
  EXPECT_EQ(peer.ReadCommand(),
            "#28 P1522#29 P1554#30 P1500#4 P1500#6 P1500#9 P1500#25 P1094#27 P1500#26 P1500#8 P1500#7 P1500"
            "#5 P1500#22 P1500#23 P1500#21 P1500#24 P1500T200 \r");

  connectButton()->click();
  EXPECT_EQ(peer.ReadCommand(), SwitchOffCommand());
  EXPECT_FALSE(form->app().link().IsOpen());
  EXPECT_EQ(QString(connectButton()->text()).remove('&'), "Connect");
  EXPECT_EQ(serial().txtSSC->text(), "");

  // Closed: the command is built and nothing goes out.
  form->app().SendPWMtoSSC(moveTime);
  EXPECT_EQ(form->app().SSCCommand(), GroupMoveCommand(form->app().pwm(), moveTime));
  EXPECT_EQ(peer.ReadFor(50), "");
  bool off = false;
  form->app().DisableServo(off);
  EXPECT_EQ(form->app().SSCCommand(), GroupMoveCommand(form->app().pwm(), moveTime));
}

TEST_F(Form1SerialTest, APortHeldByAnotherProgramIsPortUsedAndPressingAgainRetries) {
  // QSerialPort opens a device for exclusive use, so a second object in the same process can play
  // the part of another program.
  QSerialPort holder(QString::fromStdString(peer.path()));
  ASSERT_TRUE(holder.open(QIODevice::ReadWrite));
  connectButton()->click();
  EXPECT_EQ(serial().txtSSC->text(), "  !!! Port Used !!!");
  EXPECT_EQ(QString(connectButton()->text()).remove('&'), "Connect");
  EXPECT_TRUE(form->statusBar()->currentMessage().contains("another program is using it"));

  holder.close();
  connectButton()->click();  // no controller answers: open, but nothing to show
  EXPECT_EQ(QString(connectButton()->text()).remove('&'), "Disconnect");
  EXPECT_EQ(serial().txtSSC->text(), "");
  EXPECT_EQ(form->statusBar()->currentMessage(), "");
}

TEST_F(Form1SerialTest, AMissingDeviceLeavesTheLinkClosedAndSaysWhy) {
  // COM6 is named in the ini file but its device path does not exist, so the open fails in a
  // different way from a busy port and leaves the version box empty.
  serial().txtCom->setText("6");
  connectButton()->click();
  EXPECT_EQ(QString(connectButton()->text()).remove('&'), "Connect");
  EXPECT_EQ(serial().txtSSC->text(), "");
  EXPECT_FALSE(form->app().link().IsOpen());
  const QString why = form->statusBar()->currentMessage();
  EXPECT_TRUE(why.contains("COM6")) << why.toStdString();
  EXPECT_TRUE(why.contains("no such device")) << why.toStdString();
  EXPECT_EQ(test::SpokenName(form->statusBar()), why);
  EXPECT_EQ(test::SpokenDescription(form->statusBar()), "Status");
}

TEST_F(Form1SerialTest, ADeviceThatVanishesClosesTheLinkWithOneMessage) {
  AnswerVersion("v1\r");
  connectButton()->click();
  ASSERT_EQ(QString(connectButton()->text()).remove('&'), "Disconnect");
  // The spy starts after connecting, so its count covers the loss alone. messageChanged also fires
  // when a message is cleared, so a count of one rules out a wipe as well as a repeat.
  QSignalSpy messages(form->statusBar(), &QStatusBar::messageChanged);
  peer.Vanish();
  form->app().CalculateAllPWM();
  // Whether the loss is noticed by a failed send or by the port's error signal in the event loop,
  // the later rounds meet a closed link and must not report it again.
  for (int step = 0; step < 10; ++step) {  // a playback goes on sending and processing events
    form->app().SendPWMtoSSC(form->app().SSCtime());
    QCoreApplication::processEvents();
  }
  EXPECT_FALSE(form->app().link().IsOpen());
  EXPECT_EQ(QString(connectButton()->text()).remove('&'), "Connect");
  EXPECT_EQ(serial().txtSSC->text(), "");
  ASSERT_EQ(messages.count(), 1);
  EXPECT_TRUE(messages[0][0].toString().contains("stopped working")) << messages[0][0].toString().toStdString();
}

TEST_F(Form1SerialTest, TheBoxesTakeTheLeadingNumberRoundedAndSaturated) {
  // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Values beyond the type stop
  // at its ends: 99999 becomes 32767 for the port and 1e12 becomes 2147483647 for the baud rate.
  // Text without a leading number counts as 0, and a trailing unit as in 250ms is ignored.
  const struct {
    QLineEdit* box;
    const char* text;
    long long value;
  } cases[] = {
      {serial().txtBR, "38400x", 38400},
      {serial().txtCom, "2.5", 2},
      {serial().txtCom, "3.5", 4},
      {serial().txtCom, "99999", std::numeric_limits<int16_t>::max()},
      {serial().txtCom, "-40000", std::numeric_limits<int16_t>::min()},
      {serial().txtBR, "1e12", std::numeric_limits<int32_t>::max()},
      {serial().txtBR, "-9999999999", std::numeric_limits<int32_t>::min()},
      {serial().txtBR, "fast", 0},
      {serial().txtssctime, "250ms", 250},
      {serial().txtssctime, "-20", -20},
      {serial().txtssctime, "40000", std::numeric_limits<int16_t>::max()},
  };
  for (const auto& c : cases) {
    c.box->setText(c.text);
    const long long value = c.box == serial().txtCom ? form->app().ComPort()
                            : c.box == serial().txtBR ? form->app().BaudRate()
                                                      : form->app().SSCtime();
    EXPECT_EQ(value, c.value) << c.text;
  }
  serial().txtssctime->setText("300");
  serial().txtssctime->clear();  // refills at once
  EXPECT_EQ(serial().txtssctime->text(), "300");
  EXPECT_EQ(form->app().SSCtime(), 300);
}

TEST_F(Form1SerialTest, StartUpShowsTheSettingsAndTheFirstExistingPort) {
  // The first two ports lead to paths that do not exist, so COM3 has to be preselected. A second
  // window is needed because the fixture's own was built from the earlier ini file.
  WritePorts("COM1=" + folder.filePath("none") + "\nCOM2=" + folder.filePath("none") +
             "\nCOM3=" + QString::fromStdString(peer.path()) + "\n");
  Form1 fresh(platform);
  const SerialPanel& panel = fresh.serial();
  EXPECT_EQ(panel.txtCom->text().toStdString(), IntToText(fresh.app().ComPort()));
  EXPECT_EQ(panel.txtBR->text().toStdString(), IntToText(fresh.app().BaudRate()));
  EXPECT_EQ(panel.txtssctime->text().toStdString(), IntToText(fresh.app().SSCtime()));

  // Twelve entries are offered though the ini file names three ports. Entry i stands for COM i+1,
  // so item 0 is the missing COM1 and item 2 the existing COM3.
  ASSERT_EQ(panel.cboCOM->count(), 12);
  EXPECT_EQ(panel.cboCOM->itemText(11), "COM12");
  EXPECT_EQ(panel.cboCOM->currentText(), "COM3");
  const auto* model = qobject_cast<QStandardItemModel*>(panel.cboCOM->model());
  ASSERT_NE(model, nullptr);
  EXPECT_FALSE(model->item(0)->isEnabled());
  EXPECT_TRUE(model->item(2)->isEnabled());
  EXPECT_EQ(model->item(2)->toolTip().toStdString(), peer.path());

  QStringList rates;
  for (int i = 0; i < panel.cboBaud->count(); ++i) rates << panel.cboBaud->itemText(i);
  EXPECT_EQ(rates, QStringList({"2400", "4800", "9600", "19200", "38400", "57600", "115200"}));
  EXPECT_EQ(panel.cboBaud->currentText(), "9600");
  EXPECT_EQ(panel.txtSSC->text(), "");
}

TEST(Form1DryRun, TheVirtualControllerSeesWhatTheProgramSends) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString link = folder.filePath("ssc");
  test::Simulator sim({"--link", link, "--version", "dry-run controller"});
  ASSERT_TRUE(sim.device().startsWith("/dev/"));
  QFile ini(folder.filePath("Tavrik.ini"));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write(("[Ports]\nCOM9=" + link + "\n").toUtf8());
  // The file object lives to the end of the test, so without this close the text could still sit
  // in its buffer when Form1 reads the file.
  ini.close();

  WirePlatform platform;
  platform.programFolder = folder.path();
  Form1 form(platform);
  // Set after the window exists because the hook refers to it. The version text is longer than the
  // program reads, so the wait for the full kVersionReplyMaxLength can be met, and the box then
  // shows the first 13 characters, "dry-run contr".
  platform.onSleep = [&form] {  // the simulator answers within the wait
    test::WaitForUnread(static_cast<int>(form.app().link().serial().port().handle()), kVersionReplyMaxLength);
  };
  form.serial().txtCom->setText("9");
  form.serial().txtBR->setText("115200");
  form.cmdAction(static_cast<int>(Command::Connect))->click();
  EXPECT_EQ(form.serial().txtSSC->text(), "dry-run contr");
  EXPECT_TRUE(sim.NextLine().endsWith("ms  VER"));

  form.serial().txtssctime->setText("250");
  form.app().pose().TailAngle = 50;  // mirrored: 3000 - 2500
  form.app().CalculateAllPWM();
  form.app().SendPWMtoSSC(form.app().SSCtime());
  const QString move = sim.NextLine();
  EXPECT_TRUE(move.contains(" 24=500 in 250 ms")) << move.toStdString();
  EXPECT_FALSE(move.contains("!")) << move.toStdString();

  form.cmdAction(static_cast<int>(Command::Connect))->click();
  EXPECT_TRUE(sim.NextLine().endsWith("ms  off 0-31"));
  EXPECT_EQ(sim.Stop(), 0);
}

// With "Live" ticked the robot follows the sliders: a burst of changes sends what the wire can
// carry, never a backlog, and always ends on the final pose.
TEST_F(Form1SerialTest, LivePosingFollowsTheSlidersWithoutABacklog) {
  AnswerVersion("v\r");
  connectButton()->click();
  ASSERT_TRUE(form->app().link().IsOpen());
  platform.onSleep = nullptr;
  serial().txtssctime->setText("20");
  QScrollBar* femur = form->PoseSlider(FemurIndex(LF));
  femur->setValue(10);
  EXPECT_EQ(peer.ReadFor(100), "");  // not live yet: the screen only

  form->playback().ckLive->setChecked(true);  // the pose on screen goes out at once
  // A hundred changes come in one go, far more than the line can carry in the time given, so the
  // poses in between have to be dropped in favour of the newest one.
  for (int v = 11; v <= 110; ++v) femur->setValue(v);
  QTest::qWait(600);  // at 9600 baud a group move needs about 149 ms on the line
  const std::string wire = peer.ReadFor(100);
  const auto commands = std::count(wire.begin(), wire.end(), '\r');
  // At about 149 ms each, some four moves fit into the 600 ms, and a fifth leaves room for timing;
  // one per change would be a hundred. The lower bound of two stands for the pose sent on ticking
  // and the final one.
  EXPECT_GE(commands, 2);
  EXPECT_LE(commands, 5);
  form->app().CalculateAllPWM();
  const std::string last = GroupMoveCommand(form->app().pwm(), 20);
  // Guards the subtraction below, which is unsigned and would wrap if the wire held less than one
  // command.
  ASSERT_GE(wire.size(), last.size());
  EXPECT_EQ(wire.substr(wire.size() - last.size()), last);

  form->playback().ckLive->setChecked(false);
  femur->setValue(0);
  EXPECT_EQ(peer.ReadFor(200), "");
}

// A step applied by a row click (or an edit of several joints) goes live whole, never half-applied.
TEST_F(Form1SerialTest, LivePosingSendsAClickedStepWhole) {
  AnswerVersion("v\r");
  connectButton()->click();
  platform.onSleep = nullptr;
  test::SetUpStore(form->app().document(), [](SeqStore& store) {
    AddSeq(store, "Walk", "c");
    store.CurSeq = 1;
    Pose pose;
    pose.FemurAngle[LF] = 30;
    // Two joints on different legs change, so a send per slider would put a half-applied pose on
    // the line first.
    pose.TibiaAngle[RR] = -20;
    StoreStep(store, true, -1, pose, "");
  });
  form->app().FillSeqCombo();
  form->playback().ckLive->setChecked(true);
  // The read also empties the line. The wire is compared as a whole below, which is what proves a
  // single command, so a leftover move in front would fail the test.
  peer.ReadFor(300);  // the pose on screen, sent as Live is ticked
  form->app().StepRowClicked(0, true);
  QTest::qWait(400);
  const std::string wire = peer.ReadFor(100);
  form->app().CalculateAllPWM();
  EXPECT_EQ(wire, GroupMoveCommand(form->app().pwm(), form->app().SSCtime()));

  form->editor().Command(10)->click();  // X Swap: twelve sliders, one command
  QTest::qWait(400);
  form->app().CalculateAllPWM();
  EXPECT_EQ(peer.ReadFor(100), GroupMoveCommand(form->app().pwm(), form->app().SSCtime()));
}

// A foot placed in the 3D view moves three joints: the robot gets them in one command.
TEST_F(Form1SerialTest, LivePosingSendsAPlacedFootsLegWhole) {
  AnswerVersion("v\r");
  connectButton()->click();
  platform.onSleep = nullptr;
  form->app().SetSlider(PoseSliderId(FemurIndex(LF)), 30);
  form->app().SetSlider(PoseSliderId(TibiaIndex(LF)), 60);
  form->playback().ckLive->setChecked(true);
  peer.ReadFor(300);  // the pose on screen, sent as Live is ticked
  form->mnuView3d()->trigger();
  RobotWindow& window = *form->robotWindow();
  const std::array<int, 3> before = {form->app().JointValue(CoxaIndex(LF)), 30, 60};
  window.PlaceFoot(LF, window.view().points().legs[LF].foot + Vec3{-1, -0.5, 1});
  // All three joints have to differ from before, or a single command would prove nothing about
  // joints being sent together.
  for (int j = 0; j < 3; ++j) EXPECT_NE(form->app().JointValue(CoxaIndex(LF) + j), before[j]) << j;
  QTest::qWait(400);
  form->app().CalculateAllPWM();
  EXPECT_EQ(peer.ReadFor(100), GroupMoveCommand(form->app().pwm(), form->app().SSCtime()));
}

}  // namespace
}  // namespace tavrik
