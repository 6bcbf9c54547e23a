/*
 * Divides a tree view's visible width among its columns through an event filter on the viewport.
 * KeepColumnsEven installs the filter and applies it once; each later viewport resize applies it
 * again.
 */
#include "common/even_columns.h"

#include <QEvent>
#include <QHeaderView>
#include <QTreeView>
#include <algorithm>

namespace tavrik {

int EvenColumnWidth(int width, int columns) { return columns > 0 ? std::max(0, width) / columns : 0; }

// Takes what the other columns leave: 100 pixels in 3 columns give 33, 33 and 34.
int LastColumnWidth(int width, int columns) {
  return columns > 0 ? std::max(0, width) - (columns - 1) * EvenColumnWidth(width, columns) : 0;
}

namespace {

class EvenColumns : public QObject {
 public:
  // The view is also the parent, so it deletes this object and view_ needs no check.
  explicit EvenColumns(QTreeView* view) : QObject(view), view_(view) {}

  void Apply() {
    QHeaderView* header = view_->header();
    const int columns = header->count();
    const int width = view_->viewport()->width();
    for (int i = 0; i + 1 < columns; ++i) header->resizeSection(i, EvenColumnWidth(width, columns));
    if (columns > 0) header->resizeSection(columns - 1, LastColumnWidth(width, columns));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The type first: while the view is being destroyed its viewport still sends other events.
    if (event->type() == QEvent::Resize && watched == view_->viewport()) Apply();
    // Never consumes the event, so the viewport still handles its own resize.
    return false;
  }

 private:
  QTreeView* view_;
};

}  // namespace

void KeepColumnsEven(QTreeView* view) {
  // A stretching last section would be sized by the header instead of by Apply.
  view->header()->setStretchLastSection(false);
  auto* keeper = new EvenColumns(view);
  view->viewport()->installEventFilter(keeper);
  keeper->Apply();
}

}  // namespace tavrik
