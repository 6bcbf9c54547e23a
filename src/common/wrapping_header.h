#pragma once
// A list header whose captions wrap onto more lines instead of losing their ends when the columns
// are narrow ("LF femur" as "LF" over "femur"); it grows as tall as the longest caption needs at
// the columns' present widths.

#include <QHeaderView>

class QTreeView;

namespace tavrik {

class WrappingHeader : public QHeaderView {
  Q_OBJECT
 public:
  explicit WrappingHeader(QWidget* parent = nullptr);
  QSize sizeHint() const override;
};

// Gives the view a wrapping header in place of its own, keeping the column widths it had.
void UseWrappingHeader(QTreeView* view);

}  // namespace tavrik
