#include "app/form1_desktop.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTreeView>
#include <vector>

#include "app/form1.h"
#include "common/even_columns.h"
#include "common/form_layout.h"
#include "common/widgets.h"
#include "common/wrapping_header.h"
#include "editor/editor_panel.h"
#include "playback/playback_panel.h"
#include "servo/serial_panel.h"
#include "servo/servo_table.h"

namespace tavrik {

namespace {

// Leg groups as they stand on the screen: top row left to right, then the bottom row.
constexpr std::array<int, kLegCount> kLegsOnScreen = {RR, LR, RF, LF};
// Torso, head, ears (left of the screen first) and tail.
constexpr std::array<int, 6> kBodyOnScreen = {kTorso, kXHead, kYHead, kREar, kLEar, kTail};
// The edit buttons by rows as they stand (Command numbers).
constexpr std::array<int, 12> kEditButtonsOnScreen = {1, 2, 3, 4, 10, 6, 5, 7, 8, 9, 11, 12};
// Rows of the step list kept in view at the smallest height.
constexpr int kMinimumListTwips = 1200;

}  // namespace

void SetMainWindowTabOrder(Form1& form) {
  EditorPanel& editor = form.editor();
  std::vector<QWidget*> order;
  for (int leg : kLegsOnScreen) {
    for (int i : {CoxaIndex(leg), FemurIndex(leg), TibiaIndex(leg)}) {
      order.push_back(editor.PoseSlider(i));
      order.push_back(editor.ValueBox(i));
    }
  }
  for (int i : kBodyOnScreen) {
    order.push_back(editor.PoseSlider(i));
    order.push_back(editor.ValueBox(i));
  }
  order.insert(order.end(), {editor.hCoG(), editor.vCoG(), editor.txtStepDeg(), editor.txtScroll()});
  for (int n : kEditButtonsOnScreen) order.push_back(editor.Command(n));

  order.insert(order.end(), {form.cbSeq(), form.txtComment()});
  PlaybackPanel& playback = form.playback();
  order.insert(order.end(), {playback.HScroll5, playback.txtStartStep, playback.HScroll8, playback.txtEndStep,
                             playback.ckLoop, playback.txtLoop, playback.VScrLoop, playback.ckReverse, playback.ckExec,
                             playback.ckLive});
  SerialPanel& serial = form.serial();
  order.insert(order.end(), {serial.txtCom, serial.cboCOM, serial.txtBR, serial.cboBaud, serial.txtssctime,
                             serial.txtSSC});
  for (int i = 0; i < Form1::kCommandCount; ++i) order.push_back(form.cmdAction(i));
  order.push_back(form.lvMain());
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

QSize MainWindowMinimumSize(const Form1& form) {
  const QRect client = ToPixels(layout::kFormClient);
  const int height = ToPixels(layout::kStepListRegion.top + kMinimumListTwips);
  // The menu and status bars come on top of the client area.
  const int bars = form.menuBar()->sizeHint().height() + form.statusBar()->sizeHint().height();
  return {client.width(), height + bars};
}

void FitMainWindow(Form1& form) {
  form.setMinimumSize(MainWindowMinimumSize(form));
  UseWrappingHeader(form.lvMain());
  KeepColumnsEven(form.lvMain());
}

}  // namespace tavrik
