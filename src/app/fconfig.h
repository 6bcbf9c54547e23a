#pragma once
// The calibration window: one row per servo in pose order, its pulses and limit angles checked as
// they are typed. With the link open the servo under the cursor follows its pwm box; arrow keys
// change the box by 1 (Shift: 10). OK or Apply make the rows the calibration in use; closing
// returns the tested servos to the pose. "Save As..." and "Load..." keep a calibration in a file of
// its own; what is loaded fills the boxes, to be applied.

#include <QDialog>
#include <array>

#include "servo/calibration.h"
#include "servo/calibration_rules.h"
#include "servo/calibration_target.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tavrik {

class fConfig : public QDialog {
  Q_OBJECT
 public:
  fConfig(CalibrationTarget& target, QWidget* owner);
  static constexpr int kRows = kServoCount;

  QLineEdit* box(int row, CalibrationField field) const { return boxes_[row][static_cast<int>(field)]; }
  QPushButton* testButton(int row) const { return test_[row]; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* applyButton() const { return apply_; }
  QPushButton* defaultsButton() const { return defaults_; }
  QPushButton* saveAsButton() const { return saveAs_; }
  QPushButton* loadButton() const { return load_; }
  QLabel* problem() const { return problem_; }

  // The boxes show this calibration (checked; nothing is applied).
  void ShowCalibration(const Calibration& calibration);
  // The boxes as a calibration: the one in use with every row replaced by its boxes' values.
  // Only meaningful when every row checks out.
  Calibration Typed() const;
  // Makes the boxes the calibration in use.
  void Apply();

  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Check();
  // The pulse of a pwm box, to the servo, when it is a usable pulse on its own.
  void Follow(int row, CalibrationField field);

  CalibrationTarget& target_;
  std::array<std::array<QLineEdit*, kCalibrationFieldCount>, kRows> boxes_{};
  std::array<QPushButton*, kRows> test_{};
  std::array<CalibrationField, kRows> lastPulse_{};  // the pwm box "Test" sends
  QLabel* problem_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* apply_ = nullptr;
  QPushButton* defaults_ = nullptr;
  QPushButton* saveAs_ = nullptr;
  QPushButton* load_ = nullptr;
};

}  // namespace tavrik
