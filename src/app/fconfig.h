#pragma once
// The calibration table window: twelve rows of five boxes that nothing fills or reads.

#include <QDialog>

namespace tavrik {

class fConfig : public QDialog {
  Q_OBJECT
 public:
  explicit fConfig(QWidget* owner);
  static constexpr int kRows = 12;
};

}  // namespace tavrik
