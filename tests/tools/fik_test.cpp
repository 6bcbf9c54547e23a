/*
 * Drives the leg calculator window through its real controls and reads the results back from its
 * boxes, status text and drawing. Each test opens it from the main form's menu. A change to an
 * input box solves the leg at once, within setText, so results can be checked on the next line
 * without running an event loop. Sliders write slider value times step into the input boxes and so
 * take the same path. The segment lengths live in the application, not in the window, which is why
 * they are also checked there and after closing.
 */
#include "tools/fik.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include "app/form1.h"
#include "common/widgets.h"
#include "form_fixture.h"
#include "spoken.h"
#include "isolated_user_config.h"
#include "tools/ik_leg_view.h"

namespace tavrik {
namespace {

// Gives each test a main form from FormTest and short ways to reach the controls by object name.
class IkWindowTest : public test::FormTest {
 protected:

  // Goes through the menu handler, which has to have made the window by the time ikWindow() is
  // read. The form keeps ownership.
  fIK& Open() {
    form->mnuIK_Click();
    return *form->ikWindow();
  }
  // The main window's leg slider.
  QScrollBar* MainSlider(const char* name) {
    auto* slider = form->findChild<QScrollBar*>(name);
    EXPECT_NE(slider, nullptr) << name;
    return slider;
  }
  // Finds a control by type and object name. A missing one is recorded as a failure but still
  // returned as null, so a caller that uses it straight away stops there.
  template <typename T>
  static T* Control(const fIK& window, const char* name) {
    auto* control = window.findChild<T*>(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  static QString Status(const fIK& window) { return Control<QLineEdit>(window, "txtSOl")->text(); }
  // Reads with the default locale of the moment, as the boxes are written. Text that is no number
  // gives 0.
  static double Number(const QLineEdit* box) { return QLocale().toDouble(box->text()); }

  test::IsolatedUserConfig userConfig;
};

// Angles come with up to 15 digits; every box shows its whole text, every label and the leg list
// theirs, nothing overlaps, and Escape closes the window as it closes a dialog.
TEST_F(IkWindowTest, ShowsEveryTextWholeAndEscapeCloses) {
  // At 15 twips to the pixel the window's 4350 twips of height are 290 pixels.
  SetScreenTwipsPerPixel(15);
  fIK& w = Open();
  w.box(fIK::kInputX)->setText("3.3");
  w.box(fIK::kInputZ)->setText("-2.9");
  // Makes sure the chosen target really gives a long angle; with a short one the width checks
  // below would prove little.
  ASSERT_GE(w.box(fIK::kFemAngle)->text().size(), 15) << w.box(fIK::kFemAngle)->text().toStdString();
  for (QLineEdit* box : w.findChildren<QLineEdit*>()) {
    // A box with short text is measured with a sample as long as an angle gets: a sign, three
    // digits, the point and twelve decimals.
    const QString widest = box->text().size() >= 15 ? box->text() : QString("-888.888888888888");
    const bool angle = box == w.box(fIK::kFemAngle) || box == w.box(fIK::kTibAngle) || box == w.box(fIK::kTars);
    // Angle boxes need that room whatever they show now; the others are measured just when their
    // text is long.
    if (!angle && box->text().size() < 15) continue;
    EXPECT_LE(box->fontMetrics().horizontalAdvance(widest) + 8, box->width()) << box->objectName().toStdString();
  }
  for (QLabel* label : w.findChildren<QLabel*>()) {
    // Labels without a buddy do not name a control and are passed over.
    if (label->buddy() == nullptr) continue;
    EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
  }
  auto* legs = Control<QComboBox>(w, "cbCurLeg");
  EXPECT_LE(legs->sizeHint().width(), legs->width());
  QList<QWidget*> controls;
  for (QWidget* c : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // The leg drawing is left out of the overlap check, so controls may lie on top of it.
    if (qobject_cast<IkLegView*>(c) == nullptr) controls << c;
  }
  for (qsizetype a = 0; a < controls.size(); ++a) {
    EXPECT_TRUE(w.rect().contains(controls[a]->geometry())) << controls[a]->objectName().toStdString();
    // Starting at a + 1 compares each pair once and no control with itself.
    for (qsizetype b = a + 1; b < controls.size(); ++b) {
      EXPECT_FALSE(controls[a]->geometry().intersects(controls[b]->geometry()))
          << controls[a]->objectName().toStdString() << " / " << controls[b]->objectName().toStdString();
    }
  }

  // A window to a screen reader, its ground label read as the number it shows.
  EXPECT_EQ(test::SpokenRole(&w), QAccessible::Window);
  auto* ground = Control<QLabel>(w, "lblGround");
  EXPECT_EQ(test::SpokenName(ground), ground->text());
  EXPECT_FALSE(ground->text().isEmpty());

  QApplication::setActiveWindow(&w);
  w.box(fIK::kStep)->setFocus();
  // The key goes to a box, not to the window, so it must travel on from the box to close the
  // window.
  QTest::keyClick(w.box(fIK::kStep), Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
}

TEST_F(IkWindowTest, OpensWithEveryControlInPlace) {
  SetScreenTwipsPerPixel(15);
  fIK& w = Open();
  EXPECT_EQ(w.windowTitle(), "IK");
  EXPECT_EQ(w.height(), 290);  // 4350 twips
  EXPECT_GE(w.width(), 450);   // 6750 twips, more when the texts need it

  // The design's places: the left column may stand further right and everything right of it moves
  // over by one amount, to make room for whole numbers; the rows stay.
  const struct {
    const char* name;
    int left, top;
    bool leftColumn;
  } places[] = {
      {"txtCoxaLength_B5", 1185, 45, true}, {"txtFemAngle_B6", 1185, 360, true}, {"txtFemLght_B7", 1185, 675, true},
      {"txtTibAngle_B8", 1185, 990, true},  {"txtTibLght_B9", 1185, 1305, true}, {"txtTars_B10", 1215, 1605, true},
      {"txtTarsLenght_B11", 1200, 1935, true}, {"Text2", 1215, 2220, true},      {"Text1", 1200, 2550, true},
      {"txtInputX", 2505, 45, false},        {"txtInputZ", 2505, 345, false},    {"txtInputAngle", 2505, 660, false},
      {"HScr1", 3150, 30, false},            {"HScr2", 3165, 345, false},        {"HScr3", 3150, 645, false},
      {"txtStep", 2520, 975, false},         {"txtSOl", 3570, 975, false},       {"cbCurLeg", 5715, 60, false},
      {"Command1", 5730, 3930, false},       {"VScroll1", 2010, 1515, false},
  };
  // How far the right part has moved from its design place, measured on one control. 2505 twips
  // are 167 pixels, so an x of 180 would mean a shift of 13, which the other right-hand controls
  // must share.
  const int shift = Control<QWidget>(w, "txtInputX")->x() - ToPixels(2505);
  EXPECT_GE(shift, 0);
  for (const auto& p : places) {
    const auto* control = Control<QWidget>(w, p.name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->y(), ToPixels(p.top)) << p.name;
    if (p.leftColumn) {
      EXPECT_GE(control->x(), ToPixels(p.left)) << p.name;
    } else {
      // Exact, unlike the left column: a control that moved by another amount would break the
      // layout of the right part.
      EXPECT_EQ(control->x(), ToPixels(p.left) + shift) << p.name;
    }
    EXPECT_TRUE(w.rect().contains(control->geometry())) << p.name;
    EXPECT_TRUE(test::Identified(const_cast<QWidget*>(control))) << p.name;
  }
  const struct {
    const char* box;
    const char* label;
  } labels[] = {{"txtCoxaLength_B5", "Coxa length"}, {"txtTibLght_B9", "Tibia Length"},
                {"txtTarsLenght_B11", "Tars Lenght"}, {"Text1", "other Lenght"},
                {"txtInputAngle", "Pos"},            {"txtStep", "Step:"},
                {"txtSOl", "Result:"},               {"cbCurLeg", "Cur Leg"}};
  for (const auto& l : labels) {
    bool found = false;
    for (const QLabel* label : w.findChildren<QLabel*>()) {
      // The label is found through its buddy, the control it names, so its text and that link are
      // tested together.
      if (label->buddy() == w.findChild<QWidget*>(l.box)) found = label->text() == l.label;
    }
    EXPECT_TRUE(found) << l.box;
  }

  auto* legs = Control<QComboBox>(w, "cbCurLeg");
  ASSERT_EQ(legs->count(), 4);
  EXPECT_EQ(legs->itemText(0), "Leg # 1");
  EXPECT_EQ(legs->itemText(3), "Leg # 4");
  EXPECT_EQ(Control<QPushButton>(w, "Command1")->text(), "&Close");
  for (const char* slider : {"HScr1", "HScr2", "HScr3"}) {
    EXPECT_EQ(Control<QScrollBar>(w, slider)->minimum(), -1000);
    EXPECT_EQ(Control<QScrollBar>(w, slider)->maximum(), 1000);
  }
  EXPECT_EQ(Control<QScrollBar>(w, "VScroll1")->minimum(), -100);
  EXPECT_EQ(Control<QScrollBar>(w, "VScroll1")->maximum(), 100);

  // Opening ends on the target straight below the body origin, solved.
  EXPECT_EQ(w.box(fIK::kStep)->text(), "0.1");
  // Both inputs read 0, yet the status is empty: this target has a solution.
  EXPECT_EQ(w.box(fIK::kInputX)->text(), "0");
  EXPECT_EQ(w.box(fIK::kInputZ)->text(), "0");
  EXPECT_EQ(Control<QLineEdit>(w, "txtInputAngle")->text(), "0");
  EXPECT_EQ(Status(w), "");
  EXPECT_EQ(Control<QLabel>(w, "lblGround")->text(), "2500");
}

TEST_F(IkWindowTest, SolvesAndDrawsTheLeg) {
  fIK& w = Open();
  w.box(fIK::kInputX)->setText("8");
  int femurWrites = 0;
  // Connected after X is set, so just the change of Z is counted.
  QObject::connect(w.box(fIK::kFemAngle), &QLineEdit::textChanged, [&femurWrites] { ++femurWrites; });
  w.box(fIK::kInputZ)->setText("4");
  // The nested runs write the same text again, which the box takes without a change: they end.
  EXPECT_EQ(femurWrites, 1);
  EXPECT_EQ(Status(w), "");
  EXPECT_NEAR(Number(w.box(fIK::kFemAngle)), 91.85, 0.005);
  EXPECT_NEAR(Number(w.box(fIK::kTibAngle)), 363.66, 0.005);

  const auto& leg = w.legView().leg();
  ASSERT_TRUE(leg);
  // The drawing uses 150 units for one unit of length. The coxa of 2 runs from 3500 to 3800, and
  // the femur of 5.6 is 840 long, nearly level at 91.85 degrees, so it ends near 3800 + 840 =
  // 4640.
  EXPECT_EQ(leg->lnCoxa.x1, 3500);
  EXPECT_EQ(leg->lnCoxa.x2, 3800);
  EXPECT_EQ(leg->lnCoxa.y2, 2500);
  EXPECT_NEAR(leg->lnFemur.x2, 4640, 1);
  EXPECT_NEAR(leg->lnFemur.y2, 2473, 1);
  EXPECT_NEAR(leg->lnTibia.x2, 4680, 1);
  EXPECT_NEAR(leg->lnTibia.y2, 3102, 1);
  EXPECT_EQ(leg->shFemur.left, leg->lnFemur.x2 - 75);

  // The same numbers from the sliders: X and Z are the slider values times the step.
  w.box(fIK::kInputX)->setText("0");
  Control<QScrollBar>(w, "HScr1")->setValue(80);
  Control<QScrollBar>(w, "HScr2")->setValue(40);
  EXPECT_EQ(w.box(fIK::kInputX)->text(), "8");
  EXPECT_EQ(w.box(fIK::kInputZ)->text(), "4");
  EXPECT_NEAR(Number(w.box(fIK::kFemAngle)), 91.85, 0.005);
}

TEST_F(IkWindowTest, TargetsWithoutASolutionSayIkErr) {
  fIK& w = Open();
  const struct {
    const char* x;
    const char* z;
    bool solved;
  } cases[] = {
      {"8", "4", true},
      {"2", "0", false},      // on the femur joint
      {"11.8", "0", false},   // as far as femur and tibia reach together
      {"11.79", "0", true},   // a little nearer
      {"12", "3", false},
      {"1e200", "0", false},  // overflow
      {"2.5", "0", false},    // nearer than femur minus tibia
  };
  for (const auto& c : cases) {
    w.box(fIK::kInputX)->setText(c.x);
    w.box(fIK::kInputZ)->setText(c.z);
    // Read after both boxes are set; the state between the two changes mixes two cases and is not
    // checked.
    EXPECT_EQ(Status(w), c.solved ? "" : "IK err!!!") << c.x << ", " << c.z;
  }
}

TEST_F(IkWindowTest, EmptiedBoxesBecomeZero) {
  fIK& w = Open();
  w.box(fIK::kInputX)->setText("8");
  w.box(fIK::kInputZ)->setText("4");
  w.box(fIK::kTibLght)->setText("");
  EXPECT_EQ(w.box(fIK::kTibLght)->text(), "0");
  EXPECT_EQ(form->app().Lengths().TibiaLength, 0.0f);
  // Without a tibia just the femur's 5.6 is left, while the target is 7.2 from the joint: 6 across
  // and 4 down.
  EXPECT_EQ(Status(w), "IK err!!!");

  for (int i = 0; i < fIK::kBoxCount; ++i) {
    QLineEdit* box = w.box(static_cast<fIK::Box>(i));
    if (box->text().isEmpty()) box->setText("1");  // the tarsus angle starts empty
    QStringList texts;
    const auto spy = QObject::connect(box, &QLineEdit::textChanged, [&texts](const QString& t) { texts << t; });
    box->setText("");
    // The handler refers to texts, which ends with this pass of the loop, so it must not outlive
    // it.
    QObject::disconnect(spy);
    // The "0" arrives nested inside the change to ""; an angle box is then solved again.
    EXPECT_TRUE(texts.contains("0")) << box->objectName().toStdString() << " " << texts.join('|').toStdString();
  }
}

// Each bad text stays in its box as typed while the status reports it. Putting the good text back
// must clear the status and bring the same femur angle again, so a bad entry leaves nothing
// behind.
TEST_F(IkWindowTest, TextThatIsNoNumberSaysIkErrUntilItIs) {
  fIK& w = Open();
  w.box(fIK::kInputX)->setText("8");
  w.box(fIK::kInputZ)->setText("4");
  const QString femur = w.box(fIK::kFemAngle)->text();
  for (int i = 0; i < fIK::kBoxCount; ++i) {
    QLineEdit* box = w.box(static_cast<fIK::Box>(i));
    const QString good = box->text();
    // 1e999 is too large for a double, and inf and nan are refused although some number parsers
    // take them.
    for (const char* bad : {"-", "abc", ".", "1e999", "inf", "nan", "4 4"}) {
      box->setText(bad);
      EXPECT_EQ(Status(w), "IK err!!!") << box->objectName().toStdString() << " " << bad;
      EXPECT_EQ(box->text(), bad);
    }
    box->setText(good);
    EXPECT_EQ(Status(w), "") << box->objectName().toStdString();
    EXPECT_EQ(w.box(fIK::kFemAngle)->text(), femur);
  }

  // While one box holds no number, another box's change computes but the status stays.
  w.box(fIK::kInputZ)->setText("-");
  w.box(fIK::kInputX)->setText("7");
  EXPECT_EQ(Status(w), "IK err!!!");
  // The last good Z is presumably not needed to see this: the new X alone changes the angle.
  EXPECT_NE(w.box(fIK::kFemAngle)->text(), femur);
  w.box(fIK::kInputZ)->setText("4");
  EXPECT_EQ(Status(w), "");
  // The bad texts also went through the coxa box, and the stored length is still 2.
  EXPECT_EQ(form->app().Lengths().CoxaLength, 2.0f);
}

TEST_F(IkWindowTest, FollowsTheUsersDecimalSeparator) {
  const QLocale before;
  // Set before the window opens, because its first texts are written in the locale of that moment.
  // The default is shared by the whole process, so the last line puts it back; the checks between
  // are EXPECTs, which do not leave the test early and skip that.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  fIK& w = Open();
  EXPECT_EQ(w.box(fIK::kStep)->text(), "0,1");
  EXPECT_EQ(w.box(fIK::kFemLght)->text(), "5,6");
  w.box(fIK::kInputX)->setText("8");
  w.box(fIK::kInputZ)->setText("4");
  EXPECT_EQ(Status(w), "");
  const QString femur = w.box(fIK::kFemAngle)->text();
  EXPECT_TRUE(femur.contains(',')) << femur.toStdString();
  EXPECT_NEAR(QLocale().toDouble(femur), 91.85, 0.005);
  w.box(fIK::kInputZ)->setText("4.5");  // not a number here
  EXPECT_EQ(Status(w), "IK err!!!");
  QLocale::setDefault(before);
}

// The slider writes -25 times 0.1 into the angle input, which is not one of the numbered boxes, so
// the two lists must match completely.
TEST_F(IkWindowTest, TheAngleSliderChangesOnlyItsBox) {
  fIK& w = Open();
  w.box(fIK::kInputX)->setText("8");
  w.box(fIK::kInputZ)->setText("4");
  QStringList before;
  for (int i = 0; i < fIK::kBoxCount; ++i) before << w.box(static_cast<fIK::Box>(i))->text();
  Control<QScrollBar>(w, "HScr3")->setValue(-25);
  EXPECT_EQ(Control<QLineEdit>(w, "txtInputAngle")->text(), "-2.5");
  QStringList after;
  for (int i = 0; i < fIK::kBoxCount; ++i) after << w.box(static_cast<fIK::Box>(i))->text();
  EXPECT_EQ(after, before);
}

// Changing the step alone leaves X at 30 times 0.1 = 3, not 7.5. The next move multiplies by the
// new step: 32 times 0.25 = 8.
TEST_F(IkWindowTest, TheStepTakesEffectAtTheNextSliderMove) {
  fIK& w = Open();
  auto* x = Control<QScrollBar>(w, "HScr1");
  x->setValue(30);
  EXPECT_EQ(w.box(fIK::kInputX)->text(), "3");
  w.box(fIK::kStep)->setText("0.25");
  EXPECT_EQ(w.box(fIK::kInputX)->text(), "3");
  x->setValue(32);
  EXPECT_EQ(w.box(fIK::kInputX)->text(), "8");
}

// One slider step is 10 drawing units, counted from 2500 at the middle: 2500 + 100 times 10 =
// 3500.
TEST_F(IkWindowTest, TheGroundLineFollowsItsSlider) {
  fIK& w = Open();
  Control<QScrollBar>(w, "VScroll1")->setValue(100);
  ASSERT_TRUE(w.legView().ground());
  EXPECT_EQ(w.legView().ground()->y1, 3500);
  EXPECT_EQ(w.legView().ground()->x2, 6500);
  EXPECT_EQ(Control<QLabel>(w, "lblGround")->text(), "3500");
}

// The sliders ending in _2 belong to the right rear leg, entry 2 of the list. Their values are
// copied to the window's sliders, which then fill X and Z: 45 times 0.1 = 4.5.
TEST_F(IkWindowTest, ChoosingALegCopiesItsSliders) {
  MainSlider("HScroll3_2")->setValue(45);
  MainSlider("HScroll4_2")->setValue(30);
  EXPECT_EQ(form->app().JointValue(FemurIndex(RR)), 45);
  fIK& w = Open();
  auto* legs = Control<QComboBox>(w, "cbCurLeg");
  legs->setCurrentIndex(2);
  // Qt sends activated when a user picks an entry, not when code sets the index, so the test sends
  // it itself.
  emit legs->activated(2);
  EXPECT_EQ(Control<QScrollBar>(w, "HScr1")->value(), 45);
  EXPECT_EQ(Control<QScrollBar>(w, "HScr2")->value(), 30);
  EXPECT_EQ(w.box(fIK::kInputX)->text(), "4.5");
  EXPECT_EQ(w.box(fIK::kInputZ)->text(), "3");
}

TEST_F(IkWindowTest, OpensOnTheLegLastMovedAndAfreshAfterClosing) {
  // Moving this slider before opening makes leg 3 the last one moved, and its 60 becomes X = 6.
  MainSlider("HScroll3_3")->setValue(60);
  fIK& w = Open();
  EXPECT_EQ(Control<QComboBox>(w, "cbCurLeg")->currentIndex(), 3);
  EXPECT_EQ(w.box(fIK::kInputX)->text(), "6");

  w.box(fIK::kCoxaLength)->setText("2.5");
  Control<QPushButton>(w, "Command1")->click();
  EXPECT_TRUE(w.isHidden());
  EXPECT_EQ(form->app().Lengths().CoxaLength, 2.5f);  // lengths outlive the window

  // Moved while the window is closed, so the leg shown next can come just from opening it again.
  MainSlider("HScroll3_0")->setValue(1);  // LF is the leg last moved
  fIK& again = Open();
  EXPECT_FALSE(again.isHidden());
  EXPECT_EQ(Control<QComboBox>(again, "cbCurLeg")->currentIndex(), 0);
  EXPECT_EQ(again.box(fIK::kCoxaLength)->text(), "2.5");
}

}  // namespace
}  // namespace tavrik
