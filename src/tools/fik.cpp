/*
 * Solves one leg's femur and knee angles for a foot target, with the text boxes as the path for
 * the numbers. A move of the X or Z slider writes into a box, Box_Change reads the text back into
 * a member or the shared lengths, and Compute solves and writes the two angles into their boxes.
 * Those writes re-enter Box_Change and Compute through textChanged, so one run may be nested in
 * another. The runs share segments_ and the error flags, which ShowStatus sums up in the result
 * box.
 */
#include "tools/fik.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <cmath>
#include <limits>

#include "common/conversions.h"
#include "common/slider_bar.h"
#include "common/widgets.h"
#include "common/window_keys.h"
#include "tools/ik_window_fit.h"
#include "servo/servo_table.h"
#include "tools/ik_leg_view.h"
#include "tools/ik_source.h"

namespace tavrik {

namespace {

constexpr TwipsRect kClient = {0, 0, 6750, 4350};
constexpr int kBoxHeight = 285;
constexpr int kLabelGap = 45;
constexpr char kIkError[] = "IK err!!!";

struct BoxSpec {
  const char* name;
  const char* label;  // shown with the box; its accessible name without a colon
  int labelLeft;
  int left, top, width;
};

// Indexed by fIK::Box.
constexpr std::array<BoxSpec, fIK::kBoxCount> kBoxes = {{
    {"txtCoxaLength_B5", "Coxa length", 0, 1185, 45, 795},
    {"txtFemAngle_B6", "Femur angle", 0, 1185, 360, 795},
    {"txtFemLght_B7", "Femur Length", 0, 1185, 675, 795},
    {"txtTibAngle_B8", "Tibia angle", 0, 1185, 990, 795},
    {"txtTibLght_B9", "Tibia Length", 0, 1185, 1305, 795},
    {"txtTars_B10", "Tars Angle", 0, 1215, 1605, 795},
    {"txtTarsLenght_B11", "Tars Lenght", 0, 1200, 1935, 795},
    {"txtInputX", "X", 2040, 2505, 45, 600},
    {"txtInputZ", "Z", 2040, 2505, 345, 600},
    {"txtStep", "Step:", 2040, 2520, 975, 405},
}};
// Boxes the window neither reads nor writes, and the two it only writes.
constexpr std::array<BoxSpec, 4> kOtherBoxes = {{
    {"Text2", "other Angle", 0, 1215, 2220, 795},
    {"Text1", "other Lenght", 0, 1200, 2550, 795},
    {"txtInputAngle", "Pos", 2040, 2505, 660, 600},
    {"txtSOl", "Result:", 2970, 3570, 975, 1215},
}};

struct SliderSpec {
  const char* name;
  const char* accessible;
  TwipsRect place;
};
constexpr std::array<SliderSpec, 3> kSliders = {{
    {"HScr1", "X slider", {3150, 30, 1800, 255}},
    {"HScr2", "Z slider", {3165, 345, 1785, 255}},
    {"HScr3", "Pos slider", {3150, 645, 1800, 255}},
}};
constexpr SliderSpec kGroundSlider = {"VScroll1", "Ground height", {2010, 1515, 255, 2040}};

QString WithoutColon(QString text) { return text.endsWith(':') ? text.chopped(1) : text; }

std::string DecimalSeparator() { return QLocale().decimalPoint().toStdString(); }
QString NumberText(double value) { return QString::fromStdString(DoubleToText(value, DecimalSeparator())); }
// A float widened to double shows digits it never had, 0.1 becoming 0.10000000149, so lengths go
// through the overload of their own type.
QString NumberText(float value) { return QString::fromStdString(FloatToText(value, DecimalSeparator())); }

bool IsLength(fIK::Box box) {
  return box == fIK::kCoxaLength || box == fIK::kFemLght || box == fIK::kTibLght || box == fIK::kTarsLenght;
}

// The box's number by the user's locale; nullopt for a text that is no (finite) number, or a
// length that does not fit the 32-bit float it is kept in.
std::optional<double> BoxNumber(const QString& text, fIK::Box box) {
  bool ok = false;
  const double value = QLocale().toDouble(text, &ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  // Box_Change casts a length to float, which is undefined for a double beyond the float range;
  // 1e39 is therefore refused as a length but accepted as an X.
  if (IsLength(box) && std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
  return value;
}

QLineEdit* MakeBox(QWidget* parent, const BoxSpec& spec) {
  auto* edit = new QLineEdit(parent);
  NameControl(edit, spec.name, WithoutColon(spec.label));
  PlaceTwips(edit, {spec.left, spec.top, spec.width, kBoxHeight});
  auto* label = new QLabel(spec.label, parent);
  label->setBuddy(edit);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  PlaceTwips(label, {spec.labelLeft, spec.top, spec.left - kLabelGap - spec.labelLeft, kBoxHeight});
  return edit;
}

QScrollBar* MakeSlider(QWidget* parent, Qt::Orientation orientation, const SliderSpec& spec, int min, int max) {
  auto* slider = new SliderBar(orientation, parent);
  NameControl(slider, spec.name, spec.accessible);
  slider->setRange(min, max);
  slider->setSingleStep(1);
  slider->setPageStep(10);
  PlaceTwips(slider, spec.place);
  return slider;
}

}  // namespace

// The source is kept by reference and must outlive the window. BuildControls comes before
// Form_Load, which writes to the controls and relies on their connections.
fIK::fIK(IkSource& source, QWidget* parent) : QWidget(parent), source_(source) {
  setObjectName("fIK");
  setWindowTitle("IK");
  UseCompactFont(this);
  BuildControls();
  resize(ToPixels(kClient).size());
  FinishIkWindow(*this);
  CloseOnEscape(this);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  Form_Load();
}

void fIK::BuildControls() {
  // Created first, so that the controls, as later siblings, are stacked above this view that fills
  // the client area.
  legView_ = new IkLegView(this);
  PlaceTwips(legView_, kClient);

  for (int i = 0; i < kBoxCount; ++i) boxes_[i] = MakeBox(this, kBoxes[i]);
  MakeBox(this, kOtherBoxes[0]);  // Text2 and Text1: free boxes, no handling
  MakeBox(this, kOtherBoxes[1]);
  txtInputAngle_ = MakeBox(this, kOtherBoxes[2]);
  txtSOl_ = MakeBox(this, kOtherBoxes[3]);
  txtSOl_->setReadOnly(true);
  // The texts the window starts with; the step in the user's own decimal separator, so that it
  // reads back as one tenth whatever the locale.
  txtInputAngle_->setText("0");
  boxes_[kStep]->setText(NumberText(0.1));

  QScrollBar** sliders[] = {&HScr1_, &HScr2_, &HScr3_};
  for (std::size_t i = 0; i < kSliders.size(); ++i) {
    *sliders[i] = MakeSlider(this, Qt::Horizontal, kSliders[i], -1000, 1000);
  }
  VScroll1_ = MakeSlider(this, Qt::Vertical, kGroundSlider, -100, 100);

  cbCurLeg_ = new QComboBox(this);
  NameControl(cbCurLeg_, "cbCurLeg", "Cur Leg");
  PlaceTwips(cbCurLeg_, {5715, 60, 1005, 315});
  auto* legLabel = new QLabel("Cur Leg", this);
  legLabel->setBuddy(cbCurLeg_);
  legLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  PlaceTwips(legLabel, {4965, 60, 705, 315});

  lblGround_ = new QLabel(this);
  NameControl(lblGround_, "lblGround", "Ground height value");
  PlaceTwips(lblGround_, {1905, 3600, 600, 240});

  Command1_ = new QPushButton("&Close", this);
  NameControl(Command1_, "Command1", "Close");
  PlaceTwips(Command1_, {5730, 3930, 960, 360});

  // Connected only after the starting texts are set, so those run no handler; Form_Load reads the
  // step itself.
  for (int i = 0; i < kBoxCount; ++i) {
    connect(boxes_[i], &QLineEdit::textChanged, this, [this, i] { Box_Change(static_cast<Box>(i)); });
  }
  connect(HScr1_, &QScrollBar::valueChanged, this, &fIK::HScr1_Change);
  connect(HScr2_, &QScrollBar::valueChanged, this, &fIK::HScr2_Change);
  connect(HScr3_, &QScrollBar::valueChanged, this, &fIK::HScr3_Change);
  connect(VScroll1_, &QScrollBar::valueChanged, this, &fIK::VScroll1_Change);
  // activated reports only the user's choice, not setCurrentIndex, so Form_Load calls
  // cbCurLeg_Click itself.
  connect(cbCurLeg_, &QComboBox::activated, this, &fIK::cbCurLeg_Click);
  connect(Command1_, &QPushButton::clicked, this, &QWidget::close);
}

void fIK::Form_Load() {
  // 1. The legs, the first one chosen.
  {
    const QSignalBlocker quiet(cbCurLeg_);
    for (int leg = 1; leg <= kLegCount; ++leg) cbCurLeg_->addItem("Leg # " + QString::number(leg));
    cbCurLeg_->setCurrentIndex(0);
  }
  // IKStep_ is still 0 here, so whatever the joints' values, a moved slider puts a zero into X or
  // Z; the real target comes with the last call below.
  cbCurLeg_Click();
  // 2.
  frame_ = IkDrawFrame{};
  // 3. Each box stores its length back as it takes the text.
  const LegLengths& lengths = source_.Lengths();
  SetBoxText(kCoxaLength, NumberText(lengths.CoxaLength));
  SetBoxText(kFemLght, NumberText(lengths.FemurLength));
  SetBoxText(kTibLght, NumberText(lengths.TibiaLength));
  SetBoxText(kTarsLenght, NumberText(lengths.TarsLength));
  // 4.
  HScr1_->setValue(0);
  HScr2_->setValue(0);
  // 5.
  if (const auto step = BoxNumber(boxes_[kStep]->text(), kStep)) IKStep_ = *step;
  // 6.
  HScr1_Change();
  // Called directly, because setValue(0) signals nothing on a slider already at 0, while the step
  // has just gone from 0 to the box's number.
  HScr2_Change();
  VScroll1_Change();
  // 7. Open on the leg last moved in the main window.
  IKLeg_ = source_.CurLeg();
  {
    const QSignalBlocker quiet(cbCurLeg_);
    // A leg number outside the list falls back to the first leg; cbCurLeg_Click then takes IKLeg_
    // from the list again.
    cbCurLeg_->setCurrentIndex(IKLeg_ >= 0 && IKLeg_ < kLegCount ? IKLeg_ : 0);
  }
  cbCurLeg_Click();
}

// Each setValue clamps to the slider's -1000..1000 and, when the value differs, runs the whole
// chain of box and Compute. The new X is thus solved against the former Z until the second slider
// follows.
void fIK::cbCurLeg_Click() {
  IKLeg_ = static_cast<int16_t>(cbCurLeg_->currentIndex());
  HScr1_->setValue(source_.JointValue(FemurIndex(IKLeg_)));
  HScr2_->setValue(source_.JointValue(TibiaIndex(IKLeg_)));
}

void fIK::HScr1_Change() {
  // A slider at 250 with a step of 0.1 gives X 25.
  SetAndHandle(kInputX, NumberText(HScr1_->value() * IKStep_));
  Compute();
}

void fIK::HScr2_Change() {
  SetAndHandle(kInputZ, NumberText(HScr2_->value() * IKStep_));
  Compute();
}

void fIK::HScr3_Change() {
  InputAngle_ = HScr3_->value() * IKStep_;
  txtInputAngle_->setText(NumberText(InputAngle_));
  Compute();
}

void fIK::VScroll1_Change() {
  const int16_t height = GroundHeight(static_cast<int16_t>(VScroll1_->value()));
  legView_->setGround(GroundLine(height));
  lblGround_->setText(NumberText(static_cast<float>(height)));
}

// Keeps a box's number in its member, or in the shared lengths, and solves anew. A text that is no
// number leaves the kept number and the drawing as they were and only raises the error.
void fIK::Box_Change(Box which) {
  QLineEdit* edit = boxes_[which];
  if (edit->text().isEmpty()) {
    edit->setText("0");  // handled at once, nested
    return;
  }
  const auto number = BoxNumber(edit->text(), which);
  // One bit per box, so mending one text does not hide the error of another.
  notANumber_[which] = !number;
  if (!number) {
    ShowStatus();
    return;
  }
  LegLengths& lengths = source_.Lengths();
  switch (which) {
    case kCoxaLength: lengths.CoxaLength = static_cast<float>(*number); break;
    case kFemLght: lengths.FemurLength = static_cast<float>(*number); break;
    case kTibLght: lengths.TibiaLength = static_cast<float>(*number); break;
    case kTarsLenght: lengths.TarsLength = static_cast<float>(*number); break;
    case kFemAngle: fem_ = JointAngleFromDegrees(*number); break;
    case kTibAngle: tib_ = JointAngleFromDegrees(*number); break;
    case kTars: tars_ = JointAngleFromDegrees(*number); break;
    // The target's X is taken without the coxa: 10 in the box with a coxa length of 2.5 gives 7.5.
    case kInputX: InputX_ = *number - lengths.CoxaLength; break;
    case kInputZ: InputZ_ = *number; break;
    case kStep:
      IKStep_ = *number;  // the next slider move uses it
      ShowStatus();
      return;
    case kBoxCount: return;
  }
  Compute();
}

// When both angles come out new there are three runs: this one writes the femur box, the nested
// run writes the tibia box, and the innermost finds both texts unchanged and draws. The outer runs
// then draw the same leg again. A failure returns before setLeg, so the last good drawing stays
// beside the error.
void fIK::Compute() {
  computeFailed_ = false;
  ShowStatus();
  const LegLengths& lengths = source_.Lengths();
  // Taken before the solve: this run's angles may be out of date, but a nested run replaces
  // segments_ with the solved ones.
  segments_ = Segments(lengths, fem_, tib_, tars_);
  if (boxes_[kInputZ]->text().isEmpty() || boxes_[kInputX]->text().isEmpty()) return;

  const IkTarget target{InputX_, InputZ_, lengths.FemurLength, lengths.TibiaLength};
  const auto fail = [this] {
    computeFailed_ = true;
    ShowStatus();
  };
  const auto hip = HipAngle(target);
  if (!hip) return fail();
  // A new angle text re-derives that joint and runs Compute again, nested; the same text does
  // nothing, and the solution depends only on the target and the lengths, so the nesting ends.
  SetBoxText(kFemAngle, NumberText(*hip * kRadiansToDegrees));
  const auto knee = KneeAngle(target);
  if (!knee) return fail();
  // The box shows the solved angle plus 270 degrees: 30 appears as 300.
  SetBoxText(kTibAngle, NumberText(*knee * kRadiansToDegrees + 360 - 90));

  // The segments as the nested runs left them: the drawing shows the angles in the boxes.
  JointPts_ = JointPoints(segments_);
  const auto drawing = DrawIkLeg(JointPts_, frame_);
  if (!drawing) return fail();
  legView_->setLeg(*drawing);
}

void fIK::SetBoxText(Box which, const QString& text) {
  boxes_[which]->setText(text);
  boxes_[which]->setCursorPosition(0);  // long numbers show their first digits
}

void fIK::SetAndHandle(Box which, const QString& text) {
  if (boxes_[which]->text() == text) {
    // An equal text sends no signal, yet the coxa length may have changed since, and InputX_ must
    // be taken from it anew.
    Box_Change(which);
  } else {
    SetBoxText(which, text);
  }
}

void fIK::ShowStatus() {
  // Each run of Compute resets computeFailed_, but a notANumber_ bit stays until its own box reads
  // as a number, so a solved leg can still show the error.
  txtSOl_->setText(computeFailed_ || notANumber_.any() ? kIkError : "");
}

}  // namespace tavrik
