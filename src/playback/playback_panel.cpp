#include "playback/playback_panel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include "common/form_layout.h"
#include "common/widgets.h"
#include "playback/step_player.h"

namespace tavrik {

namespace {

// A rectangle relative to the playback region's top-left corner.
TwipsRect At(int left, int top, int width, int height) {
  const TwipsRect r = layout::kPlaybackRegion;
  return {r.left + left, r.top + top, width, height};
}

QLabel* Caption(QWidget* client, const char* text, QWidget* buddy, const TwipsRect& rect) {
  auto* label = new QLabel(text, client);
  label->setBuddy(buddy);
  PlaceTwips(label, rect);
  return label;
}

}  // namespace

// Both step sliders range over 0..32767 so that they can stand on the step count of any sequence.
PlaybackPanel::PlaybackPanel(QWidget* client, const SeqStore& store, int16_t& endStep)
    : QObject(client), store_(store), endStep_(endStep) {
  HScroll5 = new QScrollBar(Qt::Horizontal, client);
  NameControl(HScroll5, "HScroll5", "Start #");
  HScroll5->setRange(0, 32767);
  txtStartStep = new QLineEdit("1", client);
  NameControl(txtStartStep, "txtStartStep", "Start # value");
  Caption(client, "Start #:", HScroll5, At(0, 0, 690, 285));
  PlaceTwips(HScroll5, At(705, 15, 2400, 255));
  PlaceTwips(txtStartStep, At(3165, 0, 600, 285));

  HScroll8 = new QScrollBar(Qt::Horizontal, client);
  NameControl(HScroll8, "HScroll8", "End #");
  HScroll8->setRange(0, 32767);
  txtEndStep = new QLineEdit("1", client);
  NameControl(txtEndStep, "txtEndStep", "End # value");
  Caption(client, "End #:", HScroll8, At(0, 360, 690, 285));
  PlaceTwips(HScroll8, At(705, 375, 2400, 255));
  PlaceTwips(txtEndStep, At(3165, 360, 600, 285));
  for (QWidget* w : {static_cast<QWidget*>(HScroll5), static_cast<QWidget*>(txtStartStep),
                     static_cast<QWidget*>(HScroll8), static_cast<QWidget*>(txtEndStep)}) {
    w->setEnabled(false);
  }

  ckLoop = new QCheckBox("Loop", client);
  NameControl(ckLoop, "ckLoop", "Loop");
  PlaceTwips(ckLoop, At(0, 750, 900, 285));
  txtLoop = new QLineEdit("1", client);
  NameControl(txtLoop, "txtLoop", "Loop count");
  PlaceTwips(txtLoop, At(945, 750, 600, 285));
  VScrLoop = new QScrollBar(Qt::Vertical, client);
  NameControl(VScrLoop, "VScrLoop", "Loop count slider");
  VScrLoop->setRange(0, 50);
  PlaceTwips(VScrLoop, At(1560, 720, 255, 345));
  ckReverse = new QCheckBox("Reverse", client);
  NameControl(ckReverse, "ckReverse", "Reverse");
  PlaceTwips(ckReverse, At(1935, 750, 1095, 285));
  ckExec = new QCheckBox("Send SSC", client);
  NameControl(ckExec, "ckExec", "Send SSC");
  PlaceTwips(ckExec, At(3090, 750, 1215, 285));

  lblStep = new QLabel(client);
  NameControl(lblStep, "lblStep", "Step playing");
  PlaceTwips(lblStep, At(3900, 0, 1500, 285));

  connect(HScroll5, &QScrollBar::valueChanged, this, &PlaybackPanel::HScroll5_Change);
  connect(HScroll8, &QScrollBar::valueChanged, this, &PlaybackPanel::HScroll8_Change);
  connect(VScrLoop, &QScrollBar::valueChanged, this, &PlaybackPanel::VScrLoop_Change);
}

// Each handler settles its slider first; a correction runs the handler once more, nested, and
// both end showing the settled value.
void PlaybackPanel::HScroll5_Change() {
  const int target = StartSliderTarget(CurrentStepCount(store_), HScroll5->minimum(), HScroll5->maximum());
  if (HScroll5->value() != target) HScroll5->setValue(target);
  txtStartStep->setText(QString::number(HScroll5->value()));
}

void PlaybackPanel::HScroll8_Change() {
  const int target = EndSliderTarget(HScroll8->value(), CurrentStepCount(store_));
  if (HScroll8->value() != target) HScroll8->setValue(target);
  txtEndStep->setText(QString::number(HScroll8->value()));
  endStep_ = static_cast<int16_t>(HScroll8->value());
}

void PlaybackPanel::VScrLoop_Change() { txtLoop->setText(QString::number(VScrLoop->value())); }

}  // namespace tavrik
