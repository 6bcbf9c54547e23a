/*
 * Drives the calibration dialog through its boxes and buttons, first with a main window on a fake
 * platform, then over a serial line whose far end the test reads, and last against a simulated
 * controller. Typed values stay in the dialog until Apply or OK hands them to the app, which then
 * works out limits and pulses anew. Closing the main window writes them to the settings file, and
 * the next start reads them back. On the wire a focused pulse box moves its servo right away, and
 * leaving the dialog returns the moved servos to the pose.
 */
#include "app/fconfig.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/form1.h"
#include "form_fixture.h"
#include "isolated_user_config.h"
#include "cli_runner.h"
#include "pty_peer.h"
#include "simulator_process.h"
#include "playback/playback_panel.h"
#include "servo/serial_panel.h"
#include "servo/ssc_commands.h"

namespace tavrik {
namespace {

using F = CalibrationField;

class ConfigTest : public test::FormTest {
 protected:
  // Replaces the text by key events, as a user does: QLineEdit::setText would not emit textEdited.
  // The box passes through the empty text and each partial number on the way, so its checks run on
  // those too.
  void Type(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
  }
  test::IsolatedUserConfig userConfig;
};

TEST_F(ConfigTest, OpensModalOverTheMainWindowWithEveryServoInPoseOrder) {
  bool shown = false, modal = false;
  QWidget* owner = nullptr;
  // Queued before the menu entry is triggered, because trigger() does not return while the modal
  // dialog runs. The dialog's own event loop runs this lambda, and the close() in it lets the test
  // go on.
  QTimer::singleShot(0, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (w == nullptr) return;
    shown = true;
    modal = w->isModal();
    owner = w->parentWidget();
    w->close();
  });
  form->mnuTools(3)->trigger();
  // Stays false if no modal window was up when the timer fired; the checks below would then have
  // nothing to look at.
  ASSERT_TRUE(shown);
  EXPECT_TRUE(modal);
  EXPECT_EQ(owner, form.get());

  fConfig config(form->app(), form.get());
  EXPECT_EQ(config.windowTitle(), "Config");
  const Calibration& inUse = form->app().calibration();
  for (int row = 0; row < kServoCount; ++row) {
    // RowOf gives pointers to the fields in the order of CalibrationField, so the index f serves
    // both the value and its box.
    const CalibrationRow values = RowOf(inUse.servo[row]);
    for (int f = 0; f < kCalibrationFieldCount; ++f) {
      EXPECT_EQ(config.box(row, static_cast<F>(f))->text(), QString::number(*values[f])) << row << " " << f;
    }
  }
  // Fixed numbers besides the loop above, which compares the boxes only with the calibration in
  // use and would pass if both were wrong together.
  EXPECT_EQ(config.box(FemurIndex(LF), F::PwmZero)->text(), "1554");
  EXPECT_EQ(config.box(kREar, F::AngleMax)->objectName(), "txtAngleMax_17");
  QStringList labels;
  for (const QLabel* label : config.findChildren<QLabel*>()) labels << label->text();
  for (const char* shown : {"LF coxa", "R Ear", "29", "none", "mirrored", "normal"}) EXPECT_TRUE(labels.contains(shown)) << shown;
  EXPECT_FALSE(config.testButton(kLEar)->isEnabled());  // no channel to send on
  EXPECT_TRUE(config.okButton()->isEnabled());
  EXPECT_TRUE(config.problem()->text().isEmpty());
}

TEST_F(ConfigTest, ABadValueIsMarkedWithItsRuleAndOkWaits) {
  // 1600 for LF femur's PwmMin is a possible pulse but lies above its zero of 1554, so the order
  // rule answers and not the range rule.
  const struct {
    int row;
    F field;
    const char* text;
    CalibrationRule rule;
  } cases[] = {
      {CoxaIndex(LF), F::PwmMin, "499", CalibrationRule::PulseRange},
      {CoxaIndex(RF), F::PwmMax, "2501", CalibrationRule::PulseRange},
      {FemurIndex(LF), F::PwmMin, "1600", CalibrationRule::PulseOrder},
      {kTail, F::PwmZero, "abc", CalibrationRule::NotANumber},
      {kTorso, F::AngleMin, "0", CalibrationRule::AngleMin},
      {kXHead, F::AngleMax, "-3", CalibrationRule::AngleMax},
  };
  for (const auto& c : cases) {
    // A new dialog for each case, so the problem text can only come from the one box typed into.
    fConfig config(form->app(), form.get());
    QLineEdit* box = config.box(c.row, c.field);
    const QString before = box->text();
    Type(box, c.text);
    EXPECT_EQ(box->toolTip(), RuleText(c.rule)) << c.text;
    EXPECT_FALSE(config.okButton()->isEnabled()) << c.text;
    EXPECT_FALSE(config.applyButton()->isEnabled()) << c.text;
    EXPECT_TRUE(config.problem()->text().contains(kServos[c.row].name)) << config.problem()->text().toStdString();
    EXPECT_TRUE(config.problem()->text().endsWith(RuleText(c.rule))) << config.problem()->text().toStdString();
    // Typing the old text back must clear the mark and free OK again; the check follows the text
    // and does not remember an earlier error.
    Type(box, before);
    EXPECT_TRUE(box->toolTip().isEmpty());
    EXPECT_TRUE(config.okButton()->isEnabled()) << c.text;
  }
}

TEST_F(ConfigTest, ApplyGivesTheSlidersTheNewLimitsAndThePoseFollowsWithoutUndo) {
  QScrollBar* femur = form->PoseSlider(FemurIndex(LF));
  // Above the maximum of 90 typed below, so that Apply has to pull the slider down.
  femur->setValue(120);
  // Taken after the slider move and before the dialog opens, so a difference at the end could only
  // come from the dialog.
  const bool undoBefore = form->mnuUndo()->isEnabled();
  const QString undoText = form->mnuUndo()->text();

  fConfig config(form->app(), form.get());
  Type(config.box(FemurIndex(LF), F::PwmZero), "1600");
  Type(config.box(FemurIndex(LF), F::AngleMax), "90");
  Type(config.box(FemurIndex(LF), F::AngleMin), "-40");
  config.applyButton()->click();

  EXPECT_EQ(femur->minimum(), -40);
  EXPECT_EQ(femur->maximum(), 90);
  EXPECT_EQ(femur->value(), 90);  // clamped, and the pose follows
  EXPECT_EQ(form->app().pose().FemurAngle[LF], 90);
  EXPECT_EQ(form->app().calibration().servo[FemurIndex(LF)].PWMZero, 1600);
  EXPECT_EQ(form->app().pwm().pwm[FemurIndex(LF)], 2413);  // the top of the new range is PWMMax
  // The factor is pulses per degree above zero: (2413 - 1600) / 90 is about 9.03, and 90 degrees
  // times that on top of 1600 gives the 2413 checked above.
  EXPECT_FLOAT_EQ(form->app().calibration().servo[FemurIndex(LF)].FactorHigh, (2413.0f - 1600) / 90);
  EXPECT_EQ(form->mnuUndo()->isEnabled(), undoBefore);
  EXPECT_EQ(form->mnuUndo()->text(), undoText);

  // Cancel and Defaults change nothing in use; OK with the defaults puts them back.
  config.defaultsButton()->click();
  EXPECT_EQ(config.box(FemurIndex(LF), F::PwmZero)->text(), "1554");
  config.reject();
  EXPECT_EQ(form->app().calibration().servo[FemurIndex(LF)].PWMZero, 1600);
  // A dialog fills its boxes from the calibration in use, so this one shows the applied 90 and not
  // the defaults the first one was closed with.
  fConfig again(form->app(), form.get());
  EXPECT_EQ(again.box(FemurIndex(LF), F::AngleMax)->text(), "90");
  again.defaultsButton()->click();
  again.okButton()->click();
  EXPECT_EQ(femur->maximum(), 135);
  EXPECT_EQ(femur->value(), 90);  // a wider range leaves the value where it was
  // The angle is still 90 but is now two thirds of the way to 135, so the pulse must be worked out
  // again although the slider did not move.
  EXPECT_EQ(form->app().pwm().pwm[FemurIndex(LF)], CalculateAllPWM(form->app().pose(), DefaultCalibration()).pwm[FemurIndex(LF)]);
}

TEST_F(ConfigTest, TheCalibrationIsReadAtStartUpAndWrittenAtClosing) {
  // The tail's "abc" is no number: that one key falls back to its default of 500, while the femur
  // keys beside it are taken.
  RestartWith("[Calibration]\nLFFemurPwmZero=1600\nLFFemurAngleMax=90\nTailPwmMin=abc\n");
  const ServoCalibration& femur = form->app().calibration().servo[FemurIndex(LF)];
  EXPECT_EQ(femur.PWMZero, 1600);
  EXPECT_EQ(femur.Max, 90);
  EXPECT_EQ(form->PoseSlider(FemurIndex(LF))->maximum(), 90);
  EXPECT_EQ(form->app().calibration().servo[kTail].PWMMin, 500);

  {
    fConfig config(form->app(), form.get());
    Type(config.box(kTail, F::PwmMax), "2300");
    config.okButton()->click();
  }
  // Closing the main window is what writes the settings file; until here the tail's 2300 is only
  // in memory.
  form->close();
  QFile file(folder.filePath("Tavrik.ini"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray written = file.readAll();
  // The line breaks on both sides make these whole lines, so 500 cannot match the start of a
  // longer number. The tail's "abc" has been replaced by the 500 in use.
  for (const char* line : {"\nLFFemurPwmZero=1600\n", "\nLFFemurAngleMax=90\n", "\nTailPwmMin=500\n", "\nTailPwmMax=2300\n"}) {
    EXPECT_TRUE(written.contains(line)) << line;
  }
  RestartWith(written);
  EXPECT_EQ(form->app().calibration().servo[kTail].PWMMax, 2300);
  EXPECT_EQ(form->app().calibration().servo[FemurIndex(LF)].PWMZero, 1600);
}

TEST_F(ConfigTest, ACalibrationIsSavedToAFileOfItsOwnAndLoadedBackIntoTheBoxes) {
  const QString kept = folder.filePath("robot-a.ini");
  QFile other(kept);
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  // The file already has a comment and another section, which saving a calibration into it must
  // leave byte for byte.
  other.write("; robot A\n[Options]\nCOMPort=3\n");
  other.close();
  {
    fConfig config(form->app(), form.get());
    Type(config.box(kXHead, F::PwmZero), "1480");
    Type(config.box(kXHead, F::AngleMin), "-40");
    // The file dialog's answer is queued before the click, since the click asks for the name and
    // uses it before it returns.
    platform.saveResults.push_back(kept);
    config.saveAsButton()->click();
    EXPECT_EQ(form->app().calibration().servo[kXHead].PWMZero, 1500);  // saved, not applied
    // 1600 lies above the zero of 1480 typed before, so the row's pulses are out of order.
    Type(config.box(kXHead, F::PwmMin), "1600");
    EXPECT_FALSE(config.saveAsButton()->isEnabled());  // a row that breaks a rule is not saved
  }
  ASSERT_TRUE(other.open(QIODevice::ReadOnly));
  const QByteArray saved = other.readAll();
  other.close();
  EXPECT_TRUE(saved.startsWith("; robot A\n[Options]\nCOMPort=3\n")) << saved.toStdString();
  EXPECT_TRUE(saved.contains("\nXHeadPwmZero=1480\n"));
  EXPECT_TRUE(saved.contains("\nXHeadAngleMin=-40\n"));

  fConfig config(form->app(), form.get());
  platform.openResults.push_back(kept);
  config.loadButton()->click();
  EXPECT_EQ(config.box(kXHead, F::PwmZero)->text(), "1480");
  EXPECT_EQ(config.box(kXHead, F::AngleMin)->text(), "-40");
  EXPECT_EQ(config.box(FemurIndex(LF), F::PwmZero)->text(), "1554");
  // Loading fills the boxes only; the 1480 comes into use with the OK below.
  EXPECT_EQ(form->app().calibration().servo[kXHead].PWMZero, 1500);
  config.okButton()->click();
  EXPECT_EQ(form->app().calibration().servo[kXHead].PWMZero, 1480);
  EXPECT_EQ(form->PoseSlider(kXHead)->minimum(), -40);

  // A file without the section, or none at all: one message, the boxes as they were.
  fConfig again(form->app(), form.get());
  const QString none = folder.filePath("none.ini");
  QFile empty(none);
  ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
  empty.write("[Options]\nCOMPort=3\n");
  empty.close();
  // Cleared so that the count below is of the two failed loads alone.
  platform.errors.clear();
  for (const QString& file : {none, folder.filePath("missing.ini")}) {
    platform.openResults.push_back(file);
    again.loadButton()->click();
  }
  ASSERT_EQ(platform.errors.size(), 2u);
  EXPECT_TRUE(platform.errors[0].contains("no [Calibration] section")) << platform.errors[0].toStdString();
  EXPECT_EQ(again.box(kXHead, F::PwmZero)->text(), "1480");
}

// The servo under the cursor follows its pwm box on a real serial line.
class ConfigWireTest : public ::testing::Test {
 protected:
  // The settings file and the program folder must be in place before Form1 is built, because it
  // reads them at start-up. COM5 is mapped to the test's end of the line, so "5" in the port box
  // connects to it.
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(peer.ok());
    QFile ini(folder.filePath("Tavrik.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(("[Options]\nBaudRate=115200\nSSCtime=150\n\n[Ports]\nCOM5=" + peer.path() + "\n").c_str());
    ini.close();
    platform.programFolder = folder.path();
    form = std::make_unique<Form1>(platform);
    form->show();
    form->serial().txtCom->setText("5");
    form->cmdAction(static_cast<int>(Command::Connect))->click();
    ASSERT_TRUE(form->app().link().IsOpen());
    // Connecting sends a version query. It is read off here so that the first command a test sees
    // is one of its own.
    ASSERT_EQ(peer.ReadCommand(), VersionQueryCommand());
  }

  // The next command off the wire, the event loop running meanwhile (a waiting command goes out on a timer).
  std::string Next() {
    // Ends at the first carriage return or after five seconds. On a timeout the partial text is
    // returned, so the caller's comparison fails instead of the test hanging. Two commands
    // arriving together come back as one text and fail it as well.
    std::string got;
    QElapsedTimer clock;
    clock.start();
    while (got.find('\r') == std::string::npos && clock.elapsed() < 5000) {
      QCoreApplication::processEvents();
      got += peer.ReadFor(10);
    }
    return got;
  }

  // Members are destroyed in reverse order: the form goes first, while the platform, the line and
  // the folder it works with still exist.
  test::IsolatedUserConfig userConfig;
  QTemporaryDir folder;
  test::PtyPeer peer;
  test::FakePlatform platform;
  std::unique_ptr<Form1> form;
};

TEST_F(ConfigWireTest, FocusArrowsAndTestMoveOneServoAndClosingReturnsItToThePose) {
  fConfig config(form->app(), form.get());
  config.show();  // the box the window first hands the focus moves nothing
  QLineEdit* zero = config.box(FemurIndex(LF), F::PwmZero);
  // Sent as an event so that the test does not depend on the window being active. The reason
  // matters: Tab counts as the user's choice of a box, while a window becoming active moves
  // nothing.
  QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
  QCoreApplication::sendEvent(zero, &focusIn);
  // Channel 29 is LF femur, 1554 its zero, and T150 the SSCtime from the settings file.
  EXPECT_EQ(Next(), "#29 P1554T150 \r");

  QTest::keyClick(zero, Qt::Key_Up);  // waits for the first move's time...
  // Up adds 1 and Shift+Up 10: 1554, 1555, 1565. The 1555 never reaches the wire.
  QTest::keyClick(zero, Qt::Key_Up, Qt::ShiftModifier);  // ...and is replaced by this one
  EXPECT_EQ(zero->text(), "1565");
  EXPECT_EQ(Next(), "#29 P1565T150 \r");
  QTest::keyClick(zero, Qt::Key_Down);
  EXPECT_EQ(Next(), "#29 P1564T150 \r");

  // A mirrored servo is sent as the controller takes it; "Test" sends the row's last pwm box.
  QLineEdit* min = config.box(FemurIndex(RF), F::PwmMin);
  QCoreApplication::sendEvent(min, &focusIn);
  EXPECT_EQ(Next(), "#27 P2380T150 \r");
  config.testButton(kTail)->click();
  EXPECT_EQ(Next(), "#24 P1500T150 \r");
  // Silence shows that each action sent one command and that the replaced move is not sent late.
  EXPECT_EQ(peer.ReadFor(50), "");

  // Cancel: the calibration in use is unchanged, and the three servos go back to the pose.
  config.reject();
  // One command for the three servos, so they start back together; LF femur goes from the tuned
  // 1564 to the pose's 1554.
  EXPECT_EQ(Next(), "#29 P1554#27 P1500#24 P1500T150 \r");
  EXPECT_EQ(form->app().calibration().servo[FemurIndex(LF)].PWMZero, 1554);
}

TEST_F(ConfigWireTest, WithLiveTickedOkSendsTheWholePoseUnderTheNewCalibration) {
  form->playback().ckLive->setChecked(true);
  EXPECT_EQ(Next(), GroupMoveCommand(form->app().pwm(), 150));  // the pose on screen, as Live is ticked
  fConfig config(form->app(), form.get());
  config.show();
  QLineEdit* zero = config.box(TibiaIndex(LR), F::PwmZero);
  QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
  QCoreApplication::sendEvent(zero, &focusIn);
  QTest::keyClick(zero, Qt::Key_Down, Qt::ShiftModifier);
  config.okButton()->click();
  // The one test move may have left before the rest; what comes last is the whole new pose.
  std::string wire;
  QElapsedTimer clock;
  clock.start();
  // Listens for a full second instead of calling Next(), as the number of commands is not fixed;
  // only the end of what was heard is compared.
  while (clock.elapsed() < 1000) {
    QCoreApplication::processEvents();
    wire += peer.ReadFor(10);
  }
  Calibration expected = DefaultCalibration();
  expected.servo[TibiaIndex(LR)].PWMZero = 1490;
  // The factors are derived from the zero, so they must be worked out again after PWMZero is set;
  // otherwise the expected pulses would mix the new zero with old slopes.
  CalculatePwmDegFactor(expected);
  const std::string pose = GroupMoveCommand(CalculateAllPWM(form->app().pose(), expected), 150);
  EXPECT_TRUE(wire.ends_with(pose)) << wire;
  // Makes sure the expected command really holds the new zero, ten below 1500. The closing # keeps
  // 1490 from matching part of a longer number.
  EXPECT_NE(pose.find("#9 P1490#"), std::string::npos);
}

TEST_F(ConfigWireTest, NothingIsSentForAServoWithoutAChannelOrABadPulse) {
  fConfig config(form->app(), form.get());
  config.show();
  QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
  QCoreApplication::sendEvent(config.box(kLEar, F::PwmZero), &focusIn);
  QLineEdit* max = config.box(TibiaIndex(LF), F::PwmMax);
  max->selectAll();
  QTest::keyClicks(max, "26");  // "2", then "26": neither is a pulse
  EXPECT_EQ(peer.ReadFor(100), "");
  // The reason Qt gives when a window is activated. The box holds a good pulse and its servo has a
  // channel, so only the reason can hold the move back.
  QFocusEvent opening(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  QCoreApplication::sendEvent(config.box(CoxaIndex(LF), F::PwmMin), &opening);
  EXPECT_EQ(peer.ReadFor(100), "");
  config.reject();  // nothing was moved, nothing goes back
  EXPECT_EQ(peer.ReadFor(100), "");
}

// The builder's round: LF femur's zero tuned with the arrow keys against the virtual controller,
// OK, a restart, and the tool reading the same settings file sends the same pulse.
TEST(ConfigRound, TunedAgainstTheSimulatorKeptOverARestartAndTheToolAgrees) {
  test::IsolatedUserConfig userConfig;
  QTemporaryDir folder;
  test::Simulator simulator({});
  ASSERT_FALSE(simulator.device().isEmpty()) << simulator.Errors().toStdString();
  QFile ini(folder.filePath("Tavrik.ini"));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write(("[Ports]\nCOM5=" + simulator.device() + "\n").toUtf8());
  ini.close();
  test::FakePlatform platform;
  platform.programFolder = folder.path();
  auto form = std::make_unique<Form1>(platform);
  form->show();
  form->serial().txtCom->setText("5");
  form->cmdAction(static_cast<int>(Command::Connect))->click();
  ASSERT_TRUE(form->app().link().IsOpen());
  {
    fConfig config(form->app(), form.get());
    config.show();
    QLineEdit* zero = config.box(FemurIndex(LF), F::PwmZero);
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(zero, &focusIn);
    // Three steps of 1 from 1554 give the 1557 looked for from here on.
    for (int k = 0; k < 3; ++k) QTest::keyClick(zero, Qt::Key_Up);
    config.okButton()->click();
  }
  // The controller saw LF femur alone at the last pulse, then the servo back at the pose (0 degrees).
  QStringList seen;
  QElapsedTimer clock;
  clock.start();
  // The event loop has to run while waiting, because a move held back for the previous one goes
  // out on a timer. The lines are gathered, since the 1557 may come in any of the rounds.
  while (!seen.join('\n').contains("29=1557") && clock.elapsed() < 5000) {
    QCoreApplication::processEvents();
    seen += simulator.PendingLines();
    QTest::qWait(10);
  }
  // The settings file here has no SSCtime, so the move takes the default of 200 ms.
  EXPECT_TRUE(seen.join('\n').contains("move 29=1557 in 200 ms")) << seen.join('\n').toStdString();
  form->close();
  // The new form is built before the assignment destroys the old one, so the settings must already
  // have been written by close() above.
  form = std::make_unique<Form1>(platform);
  EXPECT_EQ(form->app().calibration().servo[FemurIndex(LF)].PWMZero, 1557);
  // The zeros are the joint angles; at 0 degrees a servo's pulse is its PWMZero, so the tuned
  // value shows up directly.
  const auto command = test::RunTool({"command", "--settings", folder.filePath("Tavrik.ini").toStdString(), "0", "0",
                                      "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
  EXPECT_NE(command.out.find("#29 P1557#"), std::string::npos) << command.out << command.err;
  // The form lets go of the serial device before the simulator behind it is stopped.
  form.reset();
  EXPECT_EQ(simulator.Stop(), 0);
}

}  // namespace
}  // namespace tavrik
