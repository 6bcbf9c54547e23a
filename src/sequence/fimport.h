#pragma once
// The import window: lists the sequences of a source (the program's own store, or a file chosen
// with "File...") and the steps of one, with a check box per row; "Import All" hands the ticked
// steps (all when none is ticked) to the program, which changes its store.

#include <QDialog>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeView;

namespace tavrik {

class ImportTarget;
class SequenceSource;
class StepListModel;

class fImport : public QDialog {
  Q_OBJECT
 public:
  // Runs the window's load step: fills the drop-down from the program's store and lists sequence 1.
  fImport(ImportTarget& target, QWidget* owner);
  ~fImport() override;

  QComboBox* cbSeq() const { return cbSeq_; }
  QTreeView* lvMain() const { return lvMain_; }
  QPushButton* cmdAction(int index) const { return cmdAction_.at(static_cast<std::size_t>(index)); }
  QCheckBox* ckChoice() const { return ckChoice_; }
  QPushButton* cmdFile() const { return cmdFile_; }
  QLabel* lblSource() const { return lblSource_; }
  int16_t ImportSeq() const { return importSeq_; }
  // Slot k is 1 when row k is ticked.
  const std::vector<uint8_t>& ImportMarks() const { return importMarks_; }

  void cmdAction_Click(int Index);
  // "File...": the Load dialog; a file that checks out becomes the source.
  void cmdFile_Click();

 private:
  void cbSeq_Click(int index);
  void RefreshImportList();
  // Lists the sequences of `source` from the first one.
  void UseSource(SequenceSource& source, const QString& label);

  class FileSource;
  ImportTarget& target_;
  std::unique_ptr<FileSource> file_;  // the chosen file, when there is one
  SequenceSource* source_ = nullptr;  // what the window lists
  QPushButton* cmdFile_ = nullptr;
  QLabel* lblSource_ = nullptr;
  QComboBox* cbSeq_ = nullptr;
  QTreeView* lvMain_ = nullptr;
  StepListModel* model_ = nullptr;
  std::array<QPushButton*, 2> cmdAction_{};
  QCheckBox* ckChoice_ = nullptr;
  int16_t importSeq_ = 0;
  std::vector<uint8_t> importMarks_;
};

}  // namespace tavrik
