/*
 * Builds a grid of edit boxes, one line a servo, and keeps no copy of the typed numbers: each use
 * parses the boxes' text again. Typing, arrow keys and filled-in calibrations all end in Check,
 * which marks faulty boxes and switches OK, Apply and Save As, and Apply goes by that switch.
 * Pulses reach a servo through Follow alone, whether from typing, focus, arrow keys or Test.
 * Everything outside the window goes through target_, a reference that must outlive it.
 */
#include "app/fconfig.h"

#include <QDialogButtonBox>
#include <algorithm>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/widgets.h"
#include "servo/servo_table.h"

namespace tavrik {

namespace {

struct Column {
  const char* name;
  const char* heading;
  const char* accessible;
};
// In the order of CalibrationField, because a column's index is cast to that type and also picks
// the box in boxes_.
constexpr std::array<Column, kCalibrationFieldCount> kColumns = {{{"txtMin", "pwm Min", "pwm Min"},
                                                                  {"txtZero", "pwm Zero", "pwm Zero"},
                                                                  {"txtMax", "pwm Max", "pwm Max"},
                                                                  {"txtAngle", "angle Min", "Min"},
                                                                  {"txtAngleMax", "angle Max", "Max"}}};
constexpr int kFirstBoxColumn = 3;

// Relies on the pulse fields standing before the angles in CalibrationField, with PwmMax the last
// of them.
bool IsPulse(CalibrationField field) { return static_cast<int>(field) <= static_cast<int>(CalibrationField::PwmMax); }

}  // namespace

fConfig::fConfig(CalibrationTarget& target, QWidget* owner) : QDialog(owner), target_(target) {
  setObjectName("fConfig");
  setWindowTitle("Config");
  setModal(true);

  auto* grid = new QGridLayout;
  int column = 0;
  for (const char* heading : {"Servo", "Channel", "Direction"}) grid->addWidget(new QLabel(heading, this), 0, column++);
  for (const Column& c : kColumns) grid->addWidget(new QLabel(c.heading, this), 0, column++);
  for (int row = 0; row < kRows; ++row) {
    const ServoFact& servo = kServos[row];
    const int line = row + 1;
    grid->addWidget(new QLabel(servo.name, this), line, 0);
    grid->addWidget(new QLabel(servo.channel == kNoChannel ? QStringLiteral("none") : QString::number(servo.channel), this),
                    line, 1);
    grid->addWidget(new QLabel(servo.mirrored ? "mirrored" : "normal", this), line, 2);
    for (int f = 0; f < kCalibrationFieldCount; ++f) {
      auto* box = new QLineEdit(this);
      NameControl(box, ArrayName(kColumns[f].name, row), QString("%1 row %2").arg(kColumns[f].accessible).arg(line));
      box->setAccessibleDescription(servo.name);
      box->installEventFilter(this);
      // textEdited comes from the user's typing and not from setText, so filling the boxes by
      // program moves no servo.
      connect(box, &QLineEdit::textEdited, this, [this, row, f] {
        Check();
        if (IsPulse(static_cast<CalibrationField>(f))) Follow(row, static_cast<CalibrationField>(f));
      });
      boxes_[row][f] = box;
      grid->addWidget(box, line, kFirstBoxColumn + f);
    }
    auto* test = new QPushButton("Test", this);
    NameControl(test, ArrayName("cmdTest", row), QString("Test row %1").arg(line));
    test->setEnabled(servo.channel != kNoChannel);
    test->setAutoDefault(false);
    // Until a pwm box of the row is used, Test sends the zero pulse.
    lastPulse_[row] = CalibrationField::PwmZero;
    connect(test, &QPushButton::clicked, this, [this, row] { Follow(row, lastPulse_[row]); });
    test_[row] = test;
    grid->addWidget(test, line, kFirstBoxColumn + kCalibrationFieldCount);
  }

  problem_ = new QLabel(this);
  problem_->setObjectName("lblProblem");
  problem_->setAccessibleName("Calibration problem");

  auto* buttons = new QDialogButtonBox(this);
  ok_ = buttons->addButton(QDialogButtonBox::Ok);
  apply_ = buttons->addButton(QDialogButtonBox::Apply);
  buttons->addButton(QDialogButtonBox::Cancel);
  defaults_ = buttons->addButton("Defaults", QDialogButtonBox::ResetRole);
  saveAs_ = buttons->addButton("Save As...", QDialogButtonBox::ActionRole);
  load_ = buttons->addButton("Load...", QDialogButtonBox::ActionRole);
  // A button with autoDefault on takes over Enter when it gets the focus; these leave it to OK.
  for (QPushButton* button : {ok_, apply_, defaults_, saveAs_, load_}) button->setAutoDefault(false);
  ok_->setDefault(true);
  connect(saveAs_, &QPushButton::clicked, this, [this] { target_.SaveCalibrationAs(Typed(), this); });
  connect(load_, &QPushButton::clicked, this, [this] {
    // With nothing loaded the boxes keep what was typed.
    if (const auto loaded = target_.LoadCalibrationFrom(this)) ShowCalibration(*loaded);
  });
  connect(ok_, &QPushButton::clicked, this, [this] {
    // Must come before accept(), which runs done() and ends the servo tests.
    Apply();
    accept();
  });
  connect(apply_, &QPushButton::clicked, this, &fConfig::Apply);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(defaults_, &QPushButton::clicked, this, [this] { ShowCalibration(DefaultCalibration()); });

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(problem_);
  layout->addWidget(buttons);

  ShowCalibration(target_.calibration());
}

void fConfig::ShowCalibration(const Calibration& calibration) {
  for (int row = 0; row < kRows; ++row) {
    const CalibrationRow values = RowOf(calibration.servo[row]);
    // A field without a value shows as 0.
    for (int f = 0; f < kCalibrationFieldCount; ++f) boxes_[row][f]->setText(QString::number(values[f].value_or(0)));
  }
  // Needed here because setText does not set off the check that typing does.
  Check();
}

Calibration fConfig::Typed() const {
  // Starts from the calibration in use so that anything the boxes do not cover is kept.
  Calibration typed = target_.calibration();
  for (int row = 0; row < kRows; ++row) {
    CalibrationRow values;
    for (int f = 0; f < kCalibrationFieldCount; ++f) values[f] = CalibrationNumber(boxes_[row][f]->text());
    PutRow(values, typed.servo[row]);
  }
  // Works on the finished rows, so it has to follow the loop.
  CalculatePwmDegFactor(typed);
  return typed;
}

void fConfig::Apply() {
  // Does nothing while a box is at fault, even when called directly rather than by a button.
  if (ok_->isEnabled()) target_.ApplyCalibration(Typed());
}

void fConfig::Check() {
  QString first;
  for (int row = 0; row < kRows; ++row) {
    CalibrationRow values;
    for (int f = 0; f < kCalibrationFieldCount; ++f) values[f] = CalibrationNumber(boxes_[row][f]->text());
    const CalibrationFaults faults = CheckCalibrationRow(values);
    for (int f = 0; f < kCalibrationFieldCount; ++f) {
      QLineEdit* box = boxes_[row][f];
      const QString rule = RuleText(faults[f]);
      box->setToolTip(rule);
      box->setStyleSheet(rule.isEmpty() ? QString() : QStringLiteral("QLineEdit { background: #ffd0d0; }"));
      // The label names just the first fault, by row and then column; the others show in their own
      // boxes.
      if (first.isEmpty() && !rule.isEmpty()) {
        first = QStringLiteral("%1 %2: %3").arg(kServos[row].name, kColumns[f].heading, rule);
      }
    }
  }
  problem_->setText(first);
  ok_->setEnabled(first.isEmpty());
  apply_->setEnabled(first.isEmpty());
  saveAs_->setEnabled(first.isEmpty());
}

// Judges the one box by itself, so a good pulse goes out even while another box of the row is at
// fault. The box is remembered before the test, so Test tries it again later even if its pulse was
// refused now. Reading *pulse relies on FieldRule not answering Ok for an empty value.
void fConfig::Follow(int row, CalibrationField field) {
  lastPulse_[row] = field;
  const auto pulse = CalibrationNumber(box(row, field)->text());
  if (FieldRule(field, pulse) == CalibrationRule::Ok) target_.TestServoPulse(row, *pulse);
}

bool fConfig::eventFilter(QObject* watched, QEvent* event) {
  for (int row = 0; row < kRows; ++row) {
    for (auto field : {CalibrationField::PwmMin, CalibrationField::PwmZero, CalibrationField::PwmMax}) {
      QLineEdit* pwm = box(row, field);
      // The angle boxes have this filter too but match nothing here and fall through to QDialog.
      // While the constructor is still filling boxes_, its null entries match nothing either.
      if (watched != pwm) continue;
      // The user's own move into the box only: the focus a window hands out as it opens or comes
      // back to the front moves no servo.
      if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
            reason == Qt::ShortcutFocusReason) {
          Follow(row, field);
        }
      }
      // Returning false lets the box handle the event as well, so a focus change still takes its
      // normal course.
      if (event->type() != QEvent::KeyPress) return false;
      const auto* key = static_cast<QKeyEvent*>(event);
      const int direction = key->key() == Qt::Key_Up ? 1 : key->key() == Qt::Key_Down ? -1 : 0;
      const auto value = CalibrationNumber(pwm->text());
      // Other keys go on to the box for typing, and a text that is no number is left alone.
      if (direction == 0 || !value) return false;
      const int step = key->modifiers().testFlag(Qt::ShiftModifier) ? 10 : 1;
      // Shift and Down on 1500 gives 1500 - 10 = 1490, held within the pulse limits; a typed value
      // beyond a limit jumps back to it.
      pwm->setText(QString::number(std::clamp(*value + direction * step, kPulseLowest, kPulseHighest)));
      // setText emits no textEdited, so the check and the servo's move are called by hand.
      Check();
      Follow(row, field);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// OK, Cancel, Escape and closing the window all pass through here, so no way out leaves a servo at
// its test pulse.
void fConfig::done(int result) {
  // OK has applied already, so the servos go back to the pose under the calibration in use.
  target_.EndServoTests();
  QDialog::done(result);
}

}  // namespace tavrik
