#include "sequence/step_list_model.h"

namespace tavrik {

const std::array<const char*, kStepListColumnCount> kStepListColumns = {
    "Description", "Name",     "Step",     "LF coxa", "LF femur", "LF tibia", "RF coxa",
    "RF femur",    "RF tibia", "RR coxa",  "RR femur", "RR tibia", "LR coxa", "LR femur",
    "LR tibia",    "Torso",    "TAil",     "X Head",  "Y Head",   "L Ear",    "R Ear"};

int StepListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 0; }

int StepListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kStepListColumnCount;
}

QVariant StepListModel::data(const QModelIndex&, int) const { return {}; }

QVariant StepListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
      section < kStepListColumnCount) {
    return QString::fromLatin1(kStepListColumns[section]);
  }
  return {};
}

}  // namespace tavrik
