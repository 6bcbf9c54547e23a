#pragma once
// "Offset Joints...": which joints of the selected steps get how many degrees added. A check box
// per joint, quick choices that tick a group ("All femurs"), the angle. The caller runs the offset.

#include <QDialog>
#include <array>

#include "servo/servo_table.h"

class QCheckBox;
class QDialogButtonBox;
class QDoubleSpinBox;

namespace tavrik {

class OffsetJointsDialog : public QDialog {
  Q_OBJECT
 public:
  explicit OffsetJointsDialog(QWidget* owner);

  std::array<bool, kServoCount> Joints() const;
  double Degrees() const;
  QCheckBox* joint(int logical) const { return joints_.at(static_cast<std::size_t>(logical)); }
  QDoubleSpinBox* degrees() const { return degrees_; }
  QDialogButtonBox* buttons() const { return buttons_; }

 private:
  void EnableOk();

  std::array<QCheckBox*, kServoCount> joints_{};
  QDoubleSpinBox* degrees_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace tavrik
