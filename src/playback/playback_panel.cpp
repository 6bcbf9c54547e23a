/*
 * Lays out the playback controls as children of the client widget, at twips offsets that At turns
 * into places inside the playback region. The constructor builds the two step-range rows through
 * StepRangeRow, then a line of loop, reverse, send and live controls, and last the step label. It
 * connects no signals and sets no ranges or values, so whoever owns the panel must do both before
 * the controls mean anything.
 */
#include "playback/playback_panel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include "common/form_layout.h"
#include "common/slider_bar.h"
#include "common/widgets.h"

namespace tavrik {

namespace {

TwipsRect At(int left, int top, int width, int height) {
  return Within(layout::kPlaybackRegion, left, top, width, height);
}

// One step-range row: caption, slider and value box.
void StepRangeRow(QWidget* client, const char* caption, const char* accessible, const char* sliderName,
                  const char* boxName, int top, QScrollBar*& slider, QLineEdit*& box) {
  // The slider comes before the caption because AddCaption takes it. Both widgets go back through
  // the reference parameters, and the client, as their parent, deletes them.
  slider = new SliderBar(Qt::Horizontal, client);
  NameControl(slider, sliderName, accessible);
  box = new QLineEdit(client);
  NameControl(box, boxName, QString(accessible) + " value");
  AddCaption(client, caption, slider, At(0, top, 690, 285));
  PlaceTwips(slider, At(705, top + 15, 2400, 255));
  PlaceTwips(box, At(3165, top, 600, 285));
}

QCheckBox* AddCheck(QWidget* client, const char* caption, const char* name, const TwipsRect& rect) {
  auto* check = new QCheckBox(caption, client);
  NameControl(check, name, caption);
  PlaceTwips(check, rect);
  return check;
}

}  // namespace

PlaybackPanel::PlaybackPanel(QWidget* client) : QObject(client) {
  StepRangeRow(client, "Start #:", "Start #", "HScroll5", "txtStartStep", 0, HScroll5, txtStartStep);
  StepRangeRow(client, "End #:", "End #", "HScroll8", "txtEndStep", 360, HScroll8, txtEndStep);

  // Each control on this line must start right of the one before: Loop ends at 900 and its box
  // starts at 945, Reverse ends at 3030 and Send SSC starts at 3090.
  ckLoop = AddCheck(client, "Loop", "ckLoop", At(0, 750, 900, 285));
  txtLoop = new QLineEdit(client);
  NameControl(txtLoop, "txtLoop", "Loop count");
  PlaceTwips(txtLoop, At(945, 750, 600, 285));
  VScrLoop = new SliderBar(Qt::Vertical, client);
  NameControl(VScrLoop, "VScrLoop", "Loop count slider");
  PlaceTwips(VScrLoop, At(1560, 720, 255, 345));
  ckReverse = AddCheck(client, "Reverse", "ckReverse", At(1935, 750, 1095, 285));
  ckExec = AddCheck(client, "Send SSC", "ckExec", At(3090, 750, 1215, 285));
  ckLive = AddCheck(client, "Live", "ckLive", At(4350, 750, 1050, 285));
  ckLive->setToolTip("While connected, every change of the pose moves the robot");

  lblStep = new QLabel(client);
  NameControl(lblStep, "lblStep", "Step playing");
  PlaceTwips(lblStep, At(3900, 0, 1500, 285));
}

}  // namespace tavrik
