/*
 * Collects which joints to shift and by how many degrees; the caller reads both through Joints()
 * and Degrees(). The quick-choice buttons only set check boxes, so the boxes remain the single
 * record of the selection. A change to a box or to the angle runs EnableOk, which holds OK back
 * until there is a joint to move and an angle to move it by.
 */
#include "sequence/offset_joints_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/widgets.h"
#include "sequence/step_commands.h"

namespace tavrik {

OffsetJointsDialog::OffsetJointsDialog(QWidget* owner) : QDialog(owner) {
  setObjectName("fOffsetJoints");
  setWindowTitle("Offset Joints");
  auto* layout = new QVBoxLayout(this);

  auto* jointsBox = new QGroupBox("Joints", this);
  auto* grid = new QGridLayout(jointsBox);
  // Legs in rows (coxa, femur, tibia), the body joints below.
  for (int j = 0; j < kServoCount; ++j) {
    auto* box = new QCheckBox(QString::fromLatin1(kServos[static_cast<std::size_t>(j)].name), jointsBox);
    NameControl(box, ArrayName("chkJoint", j), QString::fromLatin1(kServos[static_cast<std::size_t>(j)].name));
    connect(box, &QCheckBox::toggled, this, &OffsetJointsDialog::EnableOk);
    // Three boxes to a row: joint 4 lands in row 1, column 1. Body joints count from kTorso and
    // start at row kLegCount, just below the last leg.
    grid->addWidget(box, j < kTorso ? j / 3 : kLegCount + (j - kTorso) / 3, j < kTorso ? j % 3 : (j - kTorso) % 3);
    joints_[static_cast<std::size_t>(j)] = box;
  }
  layout->addWidget(jointsBox);

  auto* quick = new QGridLayout;
  const std::vector<JointChoice> choices = JointChoices();
  for (std::size_t c = 0; c < choices.size(); ++c) {
    auto* button = AddButton(this, choices[c].caption, ArrayName("cmdChoice", static_cast<int>(c)), choices[c].caption);
    // Keeps Enter from pressing a quick choice in place of OK.
    button->setAutoDefault(false);
    const std::array<bool, kServoCount> picked = choices[c].joints;
    // The choice is captured by value because the list it comes from ends with the constructor. A
    // click sets all boxes, so it replaces earlier ticks instead of adding to them.
    connect(button, &QPushButton::clicked, this, [this, picked] {
      for (int j = 0; j < kServoCount; ++j) joints_[static_cast<std::size_t>(j)]->setChecked(picked[static_cast<std::size_t>(j)]);
    });
    quick->addWidget(button, static_cast<int>(c) / 4, static_cast<int>(c) % 4);
  }
  layout->addLayout(quick);

  auto* row = new QHBoxLayout;
  degrees_ = new QDoubleSpinBox(this);
  NameControl(degrees_, "txtOffsetDegrees", "Degrees to add");
  degrees_->setRange(-360, 360);
  // The value is rounded to two decimals, so 0.004 becomes 0 and leaves OK disabled.
  degrees_->setDecimals(2);
  degrees_->setSuffix(QStringLiteral(" °"));
  connect(degrees_, &QDoubleSpinBox::valueChanged, this, &OffsetJointsDialog::EnableOk);
  auto* caption = new QLabel("&Add:", this);
  caption->setBuddy(degrees_);
  row->addWidget(caption);
  row->addWidget(degrees_, 1);
  layout->addLayout(row);

  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons_->setObjectName("offsetButtons");
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons_);
  EnableOk();
  degrees_->setFocus();
}

std::array<bool, kServoCount> OffsetJointsDialog::Joints() const {
  std::array<bool, kServoCount> joints{};
  for (int j = 0; j < kServoCount; ++j) joints[static_cast<std::size_t>(j)] = joints_[static_cast<std::size_t>(j)]->isChecked();
  return joints;
}

double OffsetJointsDialog::Degrees() const { return degrees_->value(); }

void OffsetJointsDialog::EnableOk() {
  // The inputs are connected before the button row exists, so a change signalled during
  // construction has no OK button to update yet.
  if (buttons_ == nullptr) return;
  const auto joints = Joints();
  const bool any = std::find(joints.begin(), joints.end(), true) != joints.end();
  buttons_->button(QDialogButtonBox::Ok)->setEnabled(any && degrees_->value() != 0);
}

}  // namespace tavrik
