#include "playback/playback_panel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include "common/form_layout.h"
#include "common/slider_bar.h"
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

// One step-range row: caption, slider over 0..32767 and value box, disabled until a row is clicked.
// Both sliders reach 32767 so that they can stand on the step count of any sequence.
void StepRangeRow(QWidget* client, const char* caption, const char* accessible, const char* sliderName,
                  const char* boxName, int top, QScrollBar*& slider, QLineEdit*& box) {
  slider = new SliderBar(Qt::Horizontal, client);
  NameControl(slider, sliderName, accessible);
  slider->setRange(0, 32767);
  box = new QLineEdit("1", client);
  NameControl(box, boxName, QString(accessible) + " value");
  Caption(client, caption, slider, At(0, top, 690, 285));
  PlaceTwips(slider, At(705, top + 15, 2400, 255));
  PlaceTwips(box, At(3165, top, 600, 285));
  slider->setEnabled(false);
  box->setEnabled(false);
}

}  // namespace

PlaybackPanel::PlaybackPanel(QWidget* client, const SeqStore& store, int16_t& endStep)
    : QObject(client), store_(store), endStep_(endStep) {
  StepRangeRow(client, "Start #:", "Start #", "HScroll5", "txtStartStep", 0, HScroll5, txtStartStep);
  StepRangeRow(client, "End #:", "End #", "HScroll8", "txtEndStep", 360, HScroll8, txtEndStep);

  ckLoop = new QCheckBox("Loop", client);
  NameControl(ckLoop, "ckLoop", "Loop");
  PlaceTwips(ckLoop, At(0, 750, 900, 285));
  txtLoop = new QLineEdit("1", client);
  NameControl(txtLoop, "txtLoop", "Loop count");
  PlaceTwips(txtLoop, At(945, 750, 600, 285));
  VScrLoop = new SliderBar(Qt::Vertical, client);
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
