#pragma once
// The sequence properties window: adds sequences (SeqEditMode 0) or changes the name and comment of
// the current one (SeqEditMode 1). Opened modally; what it changes goes to its target.

#include <QDialog>
#include <array>

#include "common/platform.h"
#include "sequence/seq_store.h"
#include "sequence/sequence_properties.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QPushButton;

namespace tavrik {

class fAdd : public QDialog {
  Q_OBJECT
 public:
  // Runs the window's load step for store.SeqEditMode.
  fAdd(const SeqStore& store, SequenceProperties& target, Platform& platform, QWidget* owner);

  QLineEdit* txtName() const { return txtName_; }
  QLineEdit* txtDesc() const { return txtDesc_; }
  // The sequence's move time (0: the "SSC Time" box) and motion kind (in MotionKind order).
  QSpinBox* txtMoveTime() const { return txtMoveTime_; }
  QComboBox* cboMotion() const { return cboMotion_; }
  QPushButton* cmdAction(int index) const { return cmdAction_.at(static_cast<std::size_t>(index)); }

  void cmdAction_Click(int Index);

 private:
  void Form_Load();
  void ClearFields();
  void CheckFields();
  SequenceMotion Motion() const;

  const SeqStore& store_;
  SequenceProperties& target_;
  Platform& platform_;
  QLineEdit* txtName_ = nullptr;
  QLineEdit* txtDesc_ = nullptr;
  QSpinBox* txtMoveTime_ = nullptr;
  QComboBox* cboMotion_ = nullptr;
  QLabel* hint_ = nullptr;  // why Add cannot be used yet
  std::array<QPushButton*, 2> cmdAction_{};
};

}  // namespace tavrik
