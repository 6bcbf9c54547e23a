#include "tools/ik_window_fit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <algorithm>
#include <array>

#include "tools/ik_leg_view.h"

namespace tavrik {

namespace {

// The left column, top to bottom.
constexpr std::array kLeftBoxes = {"txtCoxaLength_B5", "txtFemAngle_B6", "txtFemLght_B7",
                                   "txtTibAngle_B8",   "txtTibLght_B9",  "txtTars_B10",
                                   "txtTarsLenght_B11", "Text2",          "Text1"};
// The rest of the window in screen order.
constexpr std::array kRightControls = {"txtInputX", "HScr1",  "cbCurLeg", "txtInputZ", "HScr2",   "txtInputAngle",
                                       "HScr3",     "txtStep", "txtSOl",   "VScroll1",  "Command1"};

// The widest text an angle box shows: 15 significant digits, a sign and a decimal point.
constexpr char kWidestNumber[] = "-888.888888888888";
// Room for the box's frame and inner margins around its text.
constexpr int kBoxPadding = 12;

QLabel* LabelOf(QWidget& window, const QWidget* box) {
  for (QLabel* label : window.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    if (label->buddy() == box) return label;
  }
  return nullptr;
}

void FitLayout(QWidget& window) {
  QList<QWidget*> column;  // boxes and their labels
  int boxLeft = 0, boxRight = 0, labelWidth = 0, boxWidth = 0, gap = 0;
  for (const char* name : kLeftBoxes) {
    auto* box = window.findChild<QLineEdit*>(name, Qt::FindDirectChildrenOnly);
    if (box == nullptr) continue;
    QLabel* label = LabelOf(window, box);
    boxLeft = std::max(boxLeft, box->x());
    boxRight = std::max(boxRight, box->geometry().right() + 1);
    boxWidth = std::max({boxWidth, box->width(), box->fontMetrics().horizontalAdvance(kWidestNumber) + kBoxPadding});
    if (label != nullptr) {
      labelWidth = std::max(labelWidth, label->sizeHint().width());
      gap = std::max(gap, box->x() - label->geometry().right() - 1);
      column << label;
    }
    column << box;
  }
  if (column.isEmpty()) return;
  // Boxes stay where they are unless a label needs more room on their left.
  const int newBoxLeft = std::max(boxLeft, labelWidth + gap);
  const int shift = std::max(0, newBoxLeft + boxWidth - boxRight);
  for (QWidget* w : column) {
    if (qobject_cast<QLabel*>(w) != nullptr) {
      w->setGeometry(0, w->y(), newBoxLeft - gap, w->height());
    } else {
      w->setGeometry(newBoxLeft, w->y(), boxWidth, w->height());
    }
  }
  int right = window.width();
  for (QWidget* w : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (column.contains(w) || w->isWindow()) continue;
    w->move(w->x() + shift, w->y());
    // A label short of room takes it on its left, away from its box.
    if (auto* label = qobject_cast<QLabel*>(w); label != nullptr && label->buddy() != nullptr) {
      const int missing = label->sizeHint().width() - label->width();
      if (missing > 0) label->setGeometry(label->x() - missing, label->y(), label->sizeHint().width(), label->height());
    }
    if (qobject_cast<IkLegView*>(w) == nullptr) right = std::max(right, w->geometry().right() + 1);
  }
  // The leg list as wide as its longest item needs, growing into the window's margin or beyond.
  int margin = 0;
  if (auto* legs = window.findChild<QComboBox*>("cbCurLeg", Qt::FindDirectChildrenOnly)) {
    margin = window.width() + shift - legs->geometry().right() - 1;
    legs->resize(std::max(legs->width(), legs->sizeHint().width()), legs->height());
    right = std::max(right, legs->geometry().right() + 1);
  }
  window.resize(std::max(window.width() + shift, right + std::max(margin, 0)), window.height());
}

void OrderTabs(QWidget& window) {
  QList<QWidget*> order;
  for (const char* name : kLeftBoxes) order << window.findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
  for (const char* name : kRightControls) order << window.findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
  order.removeAll(nullptr);
  for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

}  // namespace

void FinishIkWindow(QWidget& window) {
  FitLayout(window);
  OrderTabs(window);
}

}  // namespace tavrik
