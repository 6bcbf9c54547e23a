#pragma once
// A list header whose captions wrap onto more lines instead of losing their ends when the columns
// are narrow ("LF femur" as "LF" over "femur"); it grows as tall as the longest caption needs at
// the columns' present widths.

#include <QFont>
#include <QHeaderView>
#include <QList>
#include <QStringList>
#include <optional>

class QTreeView;

namespace tavrik {

class WrappingHeader : public QHeaderView {
  Q_OBJECT
 public:
  explicit WrappingHeader(QWidget* parent = nullptr);
  QSize sizeHint() const override;

 private:
  struct Measured {
    QFont font;
    int margin = 0;
    QStringList captions;
    QList<int> widths;  // the room for each caption
    int height = 0;     // of the tallest caption
    bool operator==(const Measured& o) const {
      return margin == o.margin && widths == o.widths && captions == o.captions && font == o.font;
    }
  };
  mutable std::optional<Measured> measured_;
};

// Gives the view a wrapping header in place of its own, keeping the column widths it had.
void UseWrappingHeader(QTreeView* view);

}  // namespace tavrik
