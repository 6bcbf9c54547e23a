#pragma once
// The import window: lists the store's sequences and the steps of one, with a check box per row,
// and remembers the ticked rows. It reads the store and never changes it.

#include <QDialog>
#include <array>
#include <cstdint>
#include <vector>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTreeView;

namespace tavrik {

class SequenceSource;
class StepListModel;

class fImport : public QDialog {
  Q_OBJECT
 public:
  // Runs the window's load step: fills the drop-down from the source and lists sequence 1.
  fImport(SequenceSource& source, QWidget* owner);

  QComboBox* cbSeq() const { return cbSeq_; }
  QTreeView* lvMain() const { return lvMain_; }
  QPushButton* cmdAction(int index) const { return cmdAction_.at(static_cast<std::size_t>(index)); }
  QCheckBox* ckChoice() const { return ckChoice_; }
  int16_t ImportSeq() const { return importSeq_; }
  // Slot k is 1 when row k is ticked.
  const std::vector<uint8_t>& ImportMarks() const { return importMarks_; }

  void cmdAction_Click(int Index);

 private:
  void cbSeq_Click(int index);
  void RefreshImportList();

  SequenceSource& source_;
  QComboBox* cbSeq_ = nullptr;
  QTreeView* lvMain_ = nullptr;
  StepListModel* model_ = nullptr;
  std::array<QPushButton*, 2> cmdAction_{};
  QCheckBox* ckChoice_ = nullptr;
  int16_t importSeq_ = 0;
  std::vector<uint8_t> importMarks_;
};

}  // namespace tavrik
