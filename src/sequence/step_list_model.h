#pragma once
// The rows of a step list (lvMain): one per step of one sequence, 21 columns. Texts are made when
// the view asks for them, so a sequence of 32767 steps costs no more than the rows on screen.

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sequence/seq_store.h"

namespace tavrik {

inline constexpr int kStepListColumnCount = 21;
extern const std::array<const char*, kStepListColumnCount> kStepListColumns;

// The text of one cell: Description and Name with all 15 characters as stored, the step number,
// and the 18 values as shortest decimal texts with the given decimal separator.
QString StepListCellText(const SeqRecord& seq, const StepRecord& step, int column, std::string_view decimalSeparator);

class StepListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit StepListModel(const SeqStore& store, QObject* parent = nullptr);

  // Shows the steps 1..StepCount of Seqs(seq), or no rows when that sequence does not exist.
  // The user's decimal separator is read again here.
  void ShowSequence(int seq);
  // The store's owner says it changed: rows follow the shown sequence.
  void StoreChanged();
  // Removes every row.
  void Clear();
  int shownSequence() const { return seq_; }

  // With marks, each row gets a check box whose state is marks[row position] (1 ticked, 0 not);
  // ticking writes it there. Null turns the check boxes off.
  void setMarks(std::vector<uint8_t>* marks);

  // With a mover, rows can be dragged within the list: a drop hands the dragged step positions
  // (1-based) and the position they go before to the mover, which changes the store.
  void setRowMover(std::function<void(std::vector<int> positions, int before)> mover) { mover_ = std::move(mover); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                    const QModelIndex& parent) override;

 private:
  // The step of a row, or null for a row the shown sequence does not have.
  const StepRecord* StepAt(int row) const;

  const SeqStore& store_;
  int seq_ = -1;
  int rows_ = 0;
  std::string decimalSeparator_ = ".";
  std::vector<uint8_t>* marks_ = nullptr;
  std::function<void(std::vector<int>, int)> mover_;
};

}  // namespace tavrik
