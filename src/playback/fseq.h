#pragma once
// The sequencer window: chains stored sequences into a play list. Rows live while the window is
// open; closing takes them down and the next opening fills the sequence list afresh.

#include <QWidget>
#include <array>

#include "playback/sequencer_rows.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavrik {

class ConnectorLine;
class PlayTarget;
class SequenceSource;

class fSeq : public QWidget {
  Q_OBJECT
 public:
  // Lists the source's sequences and plays rows through the target.
  fSeq(SequenceSource& source, PlayTarget& target, QWidget* parent = nullptr);
  ~fSeq() override;

  QComboBox* cbSeq() const { return cbSeq_; }
  QPushButton* cmdAction(int index) const { return cmdAction_.at(index); }
  const SequencerRows& rows() const { return rows_; }
  int16_t SelSeq() const { return selSeq_; }

  void cbSeq_Click();
  void cmdAction_Click(int Index);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct RowWidgets {
    QGroupBox* frame = nullptr;
    QLabel* lblStart = nullptr;
    QLineEdit* txtStart = nullptr;
    QLabel* lblEnd = nullptr;
    QLineEdit* txtEnd = nullptr;
    QLabel* lblTimes = nullptr;
    QLineEdit* txtTimes = nullptr;
    ConnectorLine* line = nullptr;
  };

  void Form_Load();
  void Form_Unload();
  void Add();
  void CreateRow(int row);
  void PlacePanel(int row);
  void PlaceLine(int row);

  SequenceSource& source_;
  PlayTarget& target_;
  SequencerRows rows_;
  std::array<RowWidgets, SequencerRows::kMaxRows> widgets_{};
  int16_t selSeq_ = 0;
  bool loaded_ = false;
  int playing_ = 0;  // Play handlers running (a second Play may run inside the first)

  QComboBox* cbSeq_ = nullptr;
  std::array<QPushButton*, 3> cmdAction_{};
  QLineEdit* txtResult_ = nullptr;
};

}  // namespace tavrik
