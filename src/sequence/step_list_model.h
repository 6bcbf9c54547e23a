#pragma once
// The rows of the step list lvMain: one per step of a sequence, 21 columns.

#include <QAbstractTableModel>
#include <array>

namespace tavrik {

inline constexpr int kStepListColumnCount = 21;
extern const std::array<const char*, kStepListColumnCount> kStepListColumns;

class StepListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};

}  // namespace tavrik
