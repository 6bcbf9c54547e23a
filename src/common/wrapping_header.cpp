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
  Measured now;
  now.font = font();
  now.margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
  for (int i = 0; model() != nullptr && i < count(); ++i) {
    now.captions << model()->headerData(i, orientation(), Qt::DisplayRole).toString();
    now.widths << std::max(1, sectionSize(i) - 2 * now.margin);
  }
  // The view asks again and again while a window is laid out: text is measured only on a change.
  if (!measured_ || !(*measured_ == now)) {
    now.height = fontMetrics().height();
    for (qsizetype i = 0; i < now.captions.size(); ++i) {
      const QRect room(0, 0, now.widths[i], 1 << 16);
      now.height = std::max(now.height, fontMetrics().boundingRect(room, Qt::TextWordWrap, now.captions[i]).height());
    }
    measured_ = now;
  }
  return {length(), measured_->height + 2 * measured_->margin};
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
