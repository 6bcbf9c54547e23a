/*
 * Presents the steps of one sequence to a Qt view without copying them: the store is held by
 * reference and row r reads slot r + 1. ShowSequence fixes the sequence and caches its row count,
 * and StoreChanged must be called after edits so that the count follows. Cell texts go from data
 * through StepAt to StepListCellText, which StepsToTsv uses too. Check boxes write into a vector
 * owned by the caller, and a drag carries positions as text from mimeData to dropMimeData, which
 * hands them to the mover.
 */
#include "sequence/step_list_model.h"

#include <QLocale>
#include <QMimeData>
#include <set>

#include "common/conversions.h"
#include "sequence/latin1.h"

namespace tavrik {

// From entry 3 on, the order must match the logical joint index, as cells and pasted headers are
// both mapped by 3 + j. Changing a caption also changes which tables HeaderLayout recognises.
const std::array<const char*, kStepListColumnCount> kStepListColumns = {
    "Description", "Name",     "Step",     "LF coxa", "LF femur", "LF tibia", "RF coxa",
    "RF femur",    "RF tibia", "RR coxa",  "RR femur", "RR tibia", "LR coxa", "LR femur",
    "LR tibia",    "Torso",    "TAil",     "X Head",  "Y Head",   "L Ear",    "R Ear"};

namespace {
constexpr int kFirstValueColumn = 3;
// Dragged rows within one list: their positions as text, "2 3 7".
const QString kDraggedRowsType = QStringLiteral("application/x-tavrik-step-rows");

// A list shows a stored text up to its first NUL, as a text control shows a C string; a text never
// assigned (15 NULs) shows as empty rather than as 15 unprintable boxes. The bytes stay as stored.
QString Shown(const FixedText15& text) {
  const QString all = FromLatin1(text);
  const qsizetype nul = all.indexOf(QChar(u'\0'));
  return nul < 0 ? all : all.left(nul);
}

}  // namespace

QString StepListCellText(const SeqRecord& seq, const StepRecord& step, int column, std::string_view decimalSeparator) {
  switch (column) {
    case 0: return Shown(seq.Description);
    case 1: return Shown(seq.Name);
    case 2: return QString::number(step.Number);
    default: break;
  }
  // Column 3 is Values[0] and column 20 is Values[17]; a column outside the table gives an empty
  // text.
  const int value = column - kFirstValueColumn;
  if (value < 0 || value >= kServoCount) return {};
  return QString::fromStdString(FloatToText(step.Values[static_cast<std::size_t>(value)], decimalSeparator));
}

StepListModel::StepListModel(const SeqStore& store, QObject* parent) : QAbstractTableModel(parent), store_(store) {}

void StepListModel::ShowSequence(int seq) {
  beginResetModel();
  seq_ = seq;
  const SeqRecord* shown = SeqAt(store_, seq);
  rows_ = shown ? ListedSteps(*shown) : 0;
  decimalSeparator_ = QLocale().decimalPoint().toStdString();
  endResetModel();
}

void StepListModel::StoreChanged() {
  if (seq_ < 0) return;
  const SeqRecord* shown = SeqAt(store_, seq_);
  // A new row count needs the full reset, which costs the view its selection.
  if ((shown ? ListedSteps(*shown) : 0) != rows_) return ShowSequence(seq_);
  // Same rows: keep the selection and repaint what is on screen.
  if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, kStepListColumnCount - 1));
}

void StepListModel::Clear() {
  beginResetModel();
  // With -1, StoreChanged does nothing until ShowSequence is called again.
  seq_ = -1;
  rows_ = 0;
  endResetModel();
}

// The vector is not owned and must outlive its use here. It is indexed by step position, so it
// needs a slot 0 that no row uses.
void StepListModel::setMarks(std::vector<uint8_t>* marks) {
  beginResetModel();
  marks_ = marks;
  endResetModel();
}

const StepRecord* StepListModel::StepAt(int row) const {
  const SeqRecord* seq = SeqAt(store_, seq_);
  if (seq == nullptr || row < 0 || row >= rows_) return nullptr;
  const auto slot = static_cast<std::size_t>(row) + 1;
  // The store may have shrunk since rows_ was cached, so the slot is tested against the list
  // itself.
  return slot < seq->Steps.size() ? &seq->Steps[slot] : nullptr;
}

int StepListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int StepListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kStepListColumnCount;
}

QVariant StepListModel::data(const QModelIndex& index, int role) const {
  const StepRecord* step = StepAt(index.row());
  if (step == nullptr) return {};
  if (role == Qt::DisplayRole) {
    return StepListCellText(store_.Seqs[static_cast<std::size_t>(seq_)], *step, index.column(), decimalSeparator_);
  }
  if (role == Qt::CheckStateRole && marks_ != nullptr && index.column() == 0) {
    const auto slot = static_cast<std::size_t>(index.row()) + 1;
    // A row beyond the end of the marks shows unticked; the vector is not grown to fit.
    return slot < marks_->size() && (*marks_)[slot] ? Qt::Checked : Qt::Unchecked;
  }
  return {};
}

bool StepListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::CheckStateRole || marks_ == nullptr || index.column() != 0 || StepAt(index.row()) == nullptr) {
    return false;
  }
  const auto slot = static_cast<std::size_t>(index.row()) + 1;
  if (slot >= marks_->size()) return false;
  (*marks_)[slot] = value.value<Qt::CheckState>() == Qt::Checked ? 1 : 0;
  emit dataChanged(index, index, {Qt::CheckStateRole});
  return true;
}

Qt::ItemFlags StepListModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  if (marks_ != nullptr && index.column() == 0) f |= Qt::ItemIsUserCheckable;
  // Rows can be picked up, but drops are enabled on the invalid root index instead, so the view
  // offers the gaps between rows as targets.
  if (mover_) f |= index.isValid() ? Qt::ItemIsDragEnabled : Qt::ItemIsDropEnabled;
  return f;
}

QVariant StepListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
      section < kStepListColumnCount) {
    return QString::fromLatin1(kStepListColumns[section]);
  }
  return {};
}

QStringList StepListModel::mimeTypes() const { return {kDraggedRowsType}; }

QMimeData* StepListModel::mimeData(const QModelIndexList& indexes) const {
  // A selected row can arrive as one index per cell; the set reduces these to one position and
  // sorts the positions ascending.
  std::set<int> positions;
  for (const QModelIndex& index : indexes) positions.insert(index.row() + 1);
  QStringList text;
  for (int p : positions) text << QString::number(p);
  auto* data = new QMimeData;
  data->setData(kDraggedRowsType, text.join(u' ').toLatin1());
  return data;
}

// A drop in the gap above view row 4 gives before = 5; below the last of 10 rows it gives 11, the
// count + 1 that MoveStepsBefore takes as the end.
bool StepListModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int /*column*/,
                                 const QModelIndex& parent) {
  if (!mover_ || action != Qt::MoveAction || data == nullptr || !data->hasFormat(kDraggedRowsType)) return false;
  std::vector<int> positions;
  for (const QByteArray& p : data->data(kDraggedRowsType).split(' ')) positions.push_back(p.toInt());
  // Between rows: before the row below; onto a row: before it; below the last: at the end.
  const int before = row >= 0 ? row + 1 : parent.isValid() ? parent.row() + 1 : rows_ + 1;
  mover_(std::move(positions), before);
  // The mover changed the store itself; the view removes nothing.
  return false;
}

}  // namespace tavrik
