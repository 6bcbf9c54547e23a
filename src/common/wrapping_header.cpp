#include "common/wrapping_header.h"

#include <QStyle>
#include <QStyleOptionHeader>
#include <QTreeView>
#include <algorithm>
#include <vector>

namespace tavrik {

WrappingHeader::WrappingHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
  setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter | Qt::Alignment(Qt::TextWordWrap));
  // The tree view lays itself out again after its columns are resized, asking this header for its
  // height anew: a narrower column may need more lines.
}

QSize WrappingHeader::sizeHint() const {
  // Over a list only the height counts: that of the caption needing the most lines at its column's
  // width, one line at least. Qt's own hint would measure every caption once more, unwrapped.
  const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
  int height = fontMetrics().height();
  for (int i = 0; model() != nullptr && i < count(); ++i) {
    const QString text = model()->headerData(i, orientation(), Qt::DisplayRole).toString();
    const int width = std::max(1, sectionSize(i) - 2 * margin);
    height = std::max(height, fontMetrics().boundingRect(QRect(0, 0, width, 1 << 16), Qt::TextWordWrap, text).height());
  }
  return {length(), height + 2 * margin};
}

void UseWrappingHeader(QTreeView* view) {
  QHeaderView* old = view->header();
  std::vector<int> widths;
  for (int i = 0; i < old->count(); ++i) widths.push_back(old->sectionSize(i));
  auto* header = new WrappingHeader(view);
  header->setStretchLastSection(old->stretchLastSection());
  view->setHeader(header);
  for (int i = 0; i < static_cast<int>(widths.size()) && i < header->count(); ++i) header->resizeSection(i, widths[i]);
}

}  // namespace tavrik
