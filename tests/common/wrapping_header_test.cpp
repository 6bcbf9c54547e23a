#include "common/wrapping_header.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStandardItemModel>
#include <QTreeView>

namespace tavrik {
namespace {

// The header's height follows the captions as they are now: widths, texts and font alike, however
// often it was asked before.
TEST(WrappingHeader, HeightFollowsWidthsCaptionsAndFont) {
  QStandardItemModel model(0, 2);
  model.setHorizontalHeaderLabels({"LF femur", "RF tibia"});
  QTreeView view;
  view.setModel(&model);
  UseWrappingHeader(&view);
  QHeaderView* header = view.header();
  header->setStretchLastSection(false);
  header->resizeSection(0, 400);
  header->resizeSection(1, 400);
  const int oneLine = header->sizeHint().height();

  header->resizeSection(0, header->fontMetrics().horizontalAdvance("femur") + 12);
  const int twoLines = header->sizeHint().height();
  EXPECT_GT(twoLines, oneLine);
  QCoreApplication::processEvents();  // the view takes the new height once the resizing is over
  EXPECT_EQ(header->height(), twoLines);
  header->resizeSection(0, 400);
  EXPECT_EQ(header->sizeHint().height(), oneLine);

  model.setHeaderData(1, Qt::Horizontal, "a caption long enough to need more than one line at this width");
  header->resizeSection(1, 120);
  EXPECT_GT(header->sizeHint().height(), twoLines);
  model.setHeaderData(1, Qt::Horizontal, "RF");
  EXPECT_EQ(header->sizeHint().height(), oneLine);

  // Fits on one line at this font, no longer at three times its size.
  header->resizeSection(0, header->fontMetrics().horizontalAdvance("LF femur") + 20);
  EXPECT_EQ(header->sizeHint().height(), oneLine);
  QFont big = header->font();
  big.setPointSizeF(big.pointSizeF() * 3);
  header->setFont(big);
  EXPECT_GE(header->sizeHint().height(), 2 * QFontMetrics(big).height());
}

}  // namespace
}  // namespace tavrik
