/*
 * Drives the editor's controls on a whole form and checks that slider, value box, pose variable
 * and drawing agree afterwards. A moved pose slider passes its value to its box and to the pose,
 * and to the schematic where that part is drawn; a typed value goes the other way, through the
 * slider and its limits, once the box loses the focus. Swap, copy and reset buttons also handle
 * the pose variables themselves, since those can hold fractions that a slider cannot. The tests
 * read the results through form->app(), and the helpers send Qt events in place of a user's mouse
 * and keyboard.
 */
#include "editor/editor_panel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include "app/form1.h"
#include "common/form_layout.h"
#include "common/widgets.h"
#include "editor/drawing_pad.h"
#include "form_fixture.h"

namespace tavrik {
namespace {

// Sliders and boxes are addressed by servo index. A leg takes three in a row, coxa, femur and
// tibia at 3 * leg + 0, 1 and 2, and the legs come before kTorso, so a loop up to kTorso covers
// the leg sliders.
class EditorTest : public test::FormTest {
 protected:
  EditorPanel& editor() { return form->editor(); }
  QScrollBar* Slider(int logical) { return form->PoseSlider(logical); }
  QString Box(int logical) { return editor().ValueBox(logical)->text(); }
  template <typename T>
  T* Find(const char* name) {
    // A function that returns a value cannot use ASSERT, so a wrong name or type is recorded here
    // and null still reaches the caller.
    T* widget = form->findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  // Sets the pose of a leg as playback would: variables with fractions, sliders at whole degrees.
  void PlayLeg(int leg, float coxa, float femur, float tibia) {
    // The sliders go first: their change handlers write whole degrees into the pose, which would
    // wipe out fractions stored before. For a coxa of 1.25 the slider ends at 1 and the variable
    // at 1.25.
    Slider(CoxaIndex(leg))->setValue(qRound(coxa));
    Slider(FemurIndex(leg))->setValue(qRound(femur));
    Slider(TibiaIndex(leg))->setValue(qRound(tibia));
    form->app().pose().CoxaAngle[leg] = coxa;
    form->app().pose().FemurAngle[leg] = femur;
    form->app().pose().TibiaAngle[leg] = tibia;
  }
  void Wheel(QWidget* target, QPoint angleDelta) {
    // The pixel delta is empty, so the angle delta alone tells the movement; 120 units are one
    // notch of a common wheel.
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), angleDelta, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
  }
  // Gives the box the keyboard focus, types text into it and moves the focus on.
  void TypeAndLeave(QLineEdit* box, const QString& text) {
    // A widget has the focus only in the active window; without this the box would never get it
    // and leaving it would trigger nothing.
    QApplication::setActiveWindow(form.get());
    box->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(box->hasFocus());
    // The old text is deleted by itself, because typing an empty string sends no key and would
    // leave it standing.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
    // Moving the focus to another control is what makes the editor take over the typed text.
    form->cbSeq()->setFocus(Qt::TabFocusReason);
    ASSERT_FALSE(box->hasFocus());
  }

};

TEST_F(EditorTest, StartsNeutralWithTheLimitsAsRanges) {
  for (int i = 0; i < kServoCount; ++i) {
    QScrollBar* slider = Slider(i);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->objectName(), kServos[i].slider);
    EXPECT_EQ(slider->accessibleName(), kServos[i].name);
    EXPECT_EQ(editor().ValueBox(i)->accessibleName(), QString(kServos[i].name) + " value");
    EXPECT_EQ(slider->value(), 0) << i;
    EXPECT_EQ(slider->minimum(), kServos[i].limitMin) << i;
    EXPECT_EQ(slider->maximum(), kServos[i].limitMax) << i;
    EXPECT_EQ(slider->singleStep(), 1) << i;
    EXPECT_EQ(slider->pageStep(), i == kXHead ? 1 : form->app().ScrollDEG()) << i;
    EXPECT_EQ(Box(i), "0") << i;
  }
  EXPECT_EQ(Find<QLineEdit>("Text1_0")->accessibleName(), "LF femur value");
  EXPECT_EQ(Find<QLineEdit>("txtRearDEG")->accessibleName(), "R Ear value");
  EXPECT_EQ(Find<QScrollBar>("VScroll1")->orientation(), Qt::Vertical);
  EXPECT_EQ(Find<QScrollBar>("HScroll6")->orientation(), Qt::Horizontal);
  EXPECT_EQ(Find<QLabel>("Label8_2")->text(), "Femur");
  EXPECT_EQ(Find<QLineEdit>("txtYHeadDEG")->toolTip(), "<0 vers le haut");
  EXPECT_EQ(Find<QLineEdit>("txtTorsoDEG")->toolTip(), "<0 ----> -\\/---");
  EXPECT_EQ(editor().hCoG()->value(), 0);
  EXPECT_EQ(editor().hCoG()->minimum(), -45);
  EXPECT_EQ(editor().vCoG()->maximum(), 90);
  EXPECT_EQ(editor().txtStepDeg()->text(), QString::number(form->app().StepDEG()));
  EXPECT_EQ(editor().txtScroll()->text(), QString::number(form->app().ScrollDEG()));

  // Every leg drawn hanging straight down, LR framed last, LF current; the head as designed.
  const SchematicModel& m = form->app().schematic();
  // At zero degrees the femur ends straight below its anchor, so x2 equals the anchor's x. The
  // blue frame marks the leg drawn last, which at the start is not the current leg.
  for (int leg = 0; leg < kLegCount; ++leg) {
    EXPECT_EQ(m.lnFemur[leg].x2, kDefaultOffsetX[leg]);
    EXPECT_EQ(m.lnTibia[leg].y2, kDefaultOffsetY[leg] + 700);
    EXPECT_EQ(m.shFocus[leg].colour, leg == LR ? FrameColour::Blue : FrameColour::Black);
  }
  EXPECT_EQ(form->app().CurLeg(), LF);
  EXPECT_EQ(m.lnTail.x1, 10400);
  EXPECT_EQ(m.Line1.x1, 7890);
  EXPECT_EQ(editor().pDraw()->pen(), (PadPoint{0, 200}));
}

TEST_F(EditorTest, LegSliderUpdatesItsBoxPoseCurrentLegAndDrawing) {
  // setValue emits valueChanged synchronously, so box, pose and drawing can be checked at once
  // without running the event loop.
  Slider(CoxaIndex(RR))->setValue(-15);
  EXPECT_EQ(Box(CoxaIndex(RR)), "-15");
  EXPECT_EQ(form->app().pose().CoxaAngle[RR], -15);
  EXPECT_EQ(form->app().CurLeg(), RR);
  EXPECT_EQ(form->app().schematic().shFocus[RR].colour, FrameColour::Blue);
  EXPECT_EQ(form->app().schematic().shFocus[LR].colour, FrameColour::Black);
  EXPECT_EQ(form->app().schematic().Shape1[0].left, 2700 - 50);

  Slider(FemurIndex(LF))->setValue(90);
  EXPECT_EQ(Find<QLineEdit>("Text1_0")->text(), "90");
  EXPECT_EQ(form->app().CurLeg(), LF);
  // At 90 degrees the femur lies level, so its end is a full femur length beside the anchor.
  EXPECT_EQ(form->app().schematic().lnFemur[LF].x2, 4200);
  Slider(FemurIndex(LF))->setValue(200);  // beyond Max: the slider holds its limit
  EXPECT_EQ(Box(FemurIndex(LF)), "135");
  // Nothing is converted when a slider moves.
  EXPECT_EQ(form->app().pwm().pwm, PulseOutputs{}.pwm);
}

TEST_F(EditorTest, ATypedValueSetsItsSliderWhenTheBoxIsLeft) {
  // Box, slider, pose and drawing agree, so "Add to seq" and Live take what the box shows.
  TypeAndLeave(Find<QLineEdit>("Text1_1"), "200");  // beyond its range: the slider's limit
  EXPECT_EQ(Slider(FemurIndex(RF))->value(), 135);
  EXPECT_EQ(Find<QLineEdit>("Text1_1")->text(), "135");
  // The slider stays at 135 and emits no change, so the box has to be written back separately.
  TypeAndLeave(Find<QLineEdit>("Text1_1"), "abc");  // no number: the slider's value comes back
  EXPECT_EQ(Find<QLineEdit>("Text1_1")->text(), "135");
  TypeAndLeave(Find<QLineEdit>("Text1_1"), "39.5");  // rounded halves to even
  EXPECT_EQ(Slider(FemurIndex(RF))->value(), 40);
  EXPECT_EQ(form->app().pose().FemurAngle[RF], 40);
  EXPECT_EQ(Find<QLineEdit>("Text1_1")->text(), "40");

  // Moving the tibia redraws the leg from the pose. The expected drawing is made with femur 40, so
  // it matches only if the typed value reached the pose.
  Slider(TibiaIndex(RF))->setValue(10);
  SchematicModel expected = InitialSchematic();
  DrawLeg(expected, DefaultAnchors(), DrawLengths{}, RF, 40, 10, 0, 0);
  EXPECT_EQ(form->app().schematic().lnFemur[RF].x2, expected.lnFemur[RF].x2);
  EXPECT_EQ(form->app().schematic().lnTibia[RF].y2, expected.lnTibia[RF].y2);

  Slider(FemurIndex(RF))->setValue(5);  // the slider rewrites the box
  EXPECT_EQ(Box(FemurIndex(RF)), "5");
}

TEST_F(EditorTest, BodySlidersRedrawTheirPartOnly) {
  Slider(FemurIndex(RF))->setValue(20);
  // A copy taken after the leg has moved; an ear must leave the tail and head lines as they are
  // here.
  const SchematicModel before = form->app().schematic();
  Slider(kLEar)->setValue(-30);
  EXPECT_EQ(Find<QLineEdit>("txtLEarDEG")->text(), "-30");
  EXPECT_EQ(form->app().pose().LEarAngle, -30);
  EXPECT_EQ(form->app().schematic().lnTail.y1, before.lnTail.y1);
  EXPECT_EQ(form->app().schematic().Line1.x1, before.Line1.x1);

  // A body slider leaves the current leg alone: RF, moved above, stays current and keeps the blue
  // frame.
  Slider(kTail)->setValue(45);  // redraws the current leg RF with torso and tail
  EXPECT_EQ(Find<QLineEdit>("txtTailDEG")->text(), "45");
  // The tail's end swings on a radius of 300 about x 10100: 10100 + 300 * cos 45 gives 10312.13,
  // and at zero degrees it is 10400.
  EXPECT_NEAR(form->app().schematic().lnTail.x1, 10312.13, 0.005);
  EXPECT_EQ(form->app().schematic().shFocus[RF].colour, FrameColour::Blue);
  EXPECT_EQ(form->app().CurLeg(), RF);
  Slider(kTorso)->setValue(-30);
  // Tilting a half length of 200 by -30 degrees lifts this end by 200 * 0.5 = 100, from 1650 to
  // 1550.
  EXPECT_NEAR(form->app().schematic().lnTorso[0].y1, 1550, 1e-9);

  Slider(kXHead)->setValue(20);
  Slider(kYHead)->setValue(-10);  // both drive the same view: the last one wins
  // The expected head is drawn from the Y angle alone, since that slider moved last. The pose
  // still keeps both angles apart, 20 and -10.
  SchematicModel head = InitialSchematic();
  DrawHead(head, -10);
  EXPECT_EQ(form->app().schematic().Line1.y1, head.Line1.y1);
  EXPECT_EQ(form->app().schematic().Shape3.top, head.Shape3.top);
  EXPECT_EQ(form->app().pose().XHeadAngle, 20);
  EXPECT_EQ(form->app().pose().YHeadAngle, -10);
  EXPECT_EQ(form->app().CurLeg(), RF);
}

TEST_F(EditorTest, CogSlidersMoveFrontAndRearLegsOppositeWithinTheirLimits) {
  // The value goes to the front coxae as it is and to the rear ones with its sign turned.
  editor().hCoG()->setValue(10);
  for (int leg = 0; leg < kLegCount; ++leg) {
    const int expected = leg == LF || leg == RF ? 10 : -10;
    EXPECT_EQ(Slider(CoxaIndex(leg))->value(), expected) << leg;
    EXPECT_EQ(Box(CoxaIndex(leg)), QString::number(expected)) << leg;
  }
  // The legs are moved through their sliders in index order, so LR, the last index, ends up
  // current.
  EXPECT_EQ(form->app().CurLeg(), LR);

  editor().vCoG()->setValue(-30);
  EXPECT_EQ(Slider(FemurIndex(LF))->value(), -30);
  EXPECT_EQ(Slider(FemurIndex(RF))->value(), -30);
  EXPECT_EQ(Slider(FemurIndex(RR))->value(), 30);
  EXPECT_EQ(form->app().pose().FemurAngle[LR], 30);

  // Front coxae are asked for -45 and stop at -15; rear ones are asked for 45 and stop at 15.
  editor().hCoG()->setValue(-45);  // coxae accept only -15..15
  EXPECT_EQ(Slider(CoxaIndex(LF))->value(), -15);
  EXPECT_EQ(Slider(CoxaIndex(LR))->value(), 15);
  // The front femurs can follow to 90, but the rear ones would need -90 and stop at -70. The pose
  // takes the limited value, not the one asked for.
  editor().vCoG()->setValue(90);  // femurs accept -70..135
  EXPECT_EQ(Slider(FemurIndex(RF))->value(), 90);
  EXPECT_EQ(Slider(FemurIndex(RR))->value(), -70);
  EXPECT_EQ(form->app().pose().FemurAngle[LR], -70);
}

TEST_F(EditorTest, SwapExchangesTwoLegsVariablesFirst) {
  PlayLeg(LF, 5, 30, -20);
  editor().Command(1)->click();  // "Swap RR/LF"
  EXPECT_EQ(editor().Command(1)->text(), "Swap RR/LF");
  EXPECT_EQ(Slider(CoxaIndex(RR))->value(), 5);
  EXPECT_EQ(Slider(FemurIndex(RR))->value(), 30);
  EXPECT_EQ(Box(TibiaIndex(RR)), "-20");
  // RR stood at zero, so LF receives its zeros; a plain copy would have left 30 here.
  EXPECT_EQ(Slider(FemurIndex(LF))->value(), 0);
  EXPECT_EQ(form->app().pose().TibiaAngle[LF], 0);
  EXPECT_EQ(form->app().schematic().lnFemur[RR].x2, 2700 + 200);
  // LF is written second in this swap and therefore stays the current leg.
  EXPECT_EQ(form->app().CurLeg(), LF);

  // Same whole degrees, different fractions: only the variables change hands.
  PlayLeg(RF, 1.25f, 10.25f, -3.5f);
  PlayLeg(RR, 1.0f, 10.0f, -4.0f);
  editor().Command(3)->click();  // "Swap RR/RF"
  EXPECT_EQ(form->app().pose().FemurAngle[RF], 10.0f);
  EXPECT_EQ(form->app().pose().FemurAngle[RR], 10.25f);
  EXPECT_EQ(form->app().pose().CoxaAngle[RR], 1.25f);
  EXPECT_EQ(form->app().pose().TibiaAngle[RR], -3.5f);
  EXPECT_EQ(form->app().pose().TibiaAngle[RF], -4.0f);
}

TEST_F(EditorTest, XSwapExchangesLeftAndRightLegs) {
  // Twelve different angles, so that a joint or leg put in the wrong place shows up in the
  // comparison.
  PlayLeg(LF, 1, 2, 3);
  PlayLeg(RF, 4, 5, 6);
  PlayLeg(RR, 7, 8, 9);
  PlayLeg(LR, 10, 11, 12);
  editor().Command(10)->click();
  EXPECT_EQ(editor().Command(10)->text(), "X Swap");
  // Rows follow the leg index LF, RF, RR, LR: the row of LF holds what RF had, and the row of RR
  // what LR had.
  const int expected[4][3] = {{4, 5, 6}, {1, 2, 3}, {10, 11, 12}, {7, 8, 9}};
  for (int leg = 0; leg < kLegCount; ++leg) {
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(Slider(3 * leg + j)->value(), expected[leg][j]) << leg << "," << j;
      EXPECT_EQ(form->app().pose().at(3 * leg + j), expected[leg][j]) << leg << "," << j;
    }
  }
}

TEST_F(EditorTest, CopyPutsTheSameAnglesOnTheOtherLeg) {
  PlayLeg(LF, 0, -40, 7);
  editor().Command(9)->click();  // "RF = LF": no mirroring
  EXPECT_EQ(Slider(FemurIndex(RF))->value(), -40);
  EXPECT_EQ(Box(TibiaIndex(RF)), "7");
  EXPECT_EQ(form->app().CurLeg(), RF);

  // A fraction reaches the variable where the slider already stands at that degree.
  PlayLeg(LR, 2.25f, 12.25f, 0.25f);
  PlayLeg(RR, 2, 12, 0);
  editor().Command(11)->click();  // "RR = LR"
  EXPECT_EQ(form->app().pose().CoxaAngle[RR], 2.25f);
  EXPECT_EQ(form->app().pose().FemurAngle[RR], 12.25f);
  EXPECT_EQ(form->app().pose().TibiaAngle[RR], 0.25f);

  // The target is the leg named on the left of the button's caption, as in "RR = LR"; the rows
  // here list the source first.
  const struct {
    int number;
    int from, to;
  } copies[] = {{5, RF, LR}, {7, LR, RF}, {8, LF, RR}};
  for (const auto& c : copies) {
    PlayLeg(c.from, 3, 33, -33);
    editor().Command(c.number)->click();
    EXPECT_EQ(Slider(FemurIndex(c.to))->value(), 33) << c.number;
    EXPECT_EQ(Slider(TibiaIndex(c.to))->value(), -33) << c.number;
  }
}

TEST_F(EditorTest, ResetZeroesThePoseButLeavesTheCogSliders) {
  editor().hCoG()->setValue(10);
  editor().vCoG()->setValue(-20);
  // Starting from the upper limits makes each slider whose limit is not zero travel back, instead
  // of finding it at zero already.
  for (int i = 0; i < kServoCount; ++i) Slider(i)->setValue(kServos[i].limitMax);
  // Written past the slider, as playback does, so the variable and the slider's whole degree
  // differ before the reset.
  form->app().pose().TorsoAngle = 4.5f;
  editor().Command(6)->click();
  for (int i = 0; i < kServoCount; ++i) {
    EXPECT_EQ(Slider(i)->value(), 0) << i;
    EXPECT_EQ(form->app().pose().at(i), 0) << i;
    EXPECT_EQ(Box(i), "0") << i;
  }
  // The CoG sliders keep their place although the legs they moved are back at zero.
  EXPECT_EQ(editor().hCoG()->value(), 10);
  EXPECT_EQ(editor().vCoG()->value(), -20);
}

TEST_F(EditorTest, DemoButtonIsThereButEditsNothing) {
  PlayLeg(LF, 1, 2, 3);
  QPushButton* demo = Find<QPushButton>("Command12");
  // Stops the test before a missing button is dereferenced; Find alone lets it go on.
  ASSERT_NE(demo, nullptr);
  EXPECT_EQ(demo->text(), "Demo");
  demo->click();
  EXPECT_EQ(Slider(FemurIndex(LF))->value(), 2);
}

TEST_F(EditorTest, WheelStepsAPoseSliderByOneDegree) {
  QScrollBar* femur = Slider(FemurIndex(RR));
  femur->setValue(10);
  // Makes LF current first, so that RR being current afterwards can be credited to the wheel.
  Slider(FemurIndex(LF))->setValue(1);  // LF is the leg last moved
  Wheel(femur, {0, 120});
  EXPECT_EQ(femur->value(), 11);
  EXPECT_EQ(Find<QLineEdit>("Text1_2")->text(), "11");
  EXPECT_EQ(form->app().pose().FemurAngle[RR], 11);
  EXPECT_EQ(form->app().CurLeg(), RR);
  // Only the direction of an event counts, not its size: 360 units add one degree, and -480 below
  // take one away.
  Wheel(femur, {0, 360});  // three notches in one event
  EXPECT_EQ(femur->value(), 12);
  Wheel(femur, {0, -480});
  EXPECT_EQ(femur->value(), 11);
  Wheel(femur, {120, 0});  // a sideways wheel
  EXPECT_EQ(femur->value(), 12);

  QScrollBar* coxa = Slider(CoxaIndex(LF));
  coxa->setValue(15);
  // Created after the slider was put at its limit of 15, so it would count only a change made by
  // the wheel.
  QSignalSpy changes(coxa, &QScrollBar::valueChanged);
  Wheel(coxa, {0, 120});
  EXPECT_EQ(coxa->value(), 15);
  EXPECT_EQ(changes.count(), 0);

  QScrollBar* headY = Slider(kYHead);
  // -15 is this slider's lower end: a notch down leaves it there, and a notch up gives -14.
  headY->setValue(-15);
  Wheel(headY, {0, -120});
  EXPECT_EQ(headY->value(), -15);
  Wheel(headY, {0, 120});  // +1 moves a vertical slider's thumb down
  EXPECT_EQ(headY->value(), -14);
  EXPECT_EQ(Find<QLineEdit>("txtYHeadDEG")->text(), "-14");

  QScrollBar* ear = Slider(kREar);
  Wheel(ear, {0, 120});
  EXPECT_EQ(ear->value(), 1);
}

TEST_F(EditorTest, CogAndOtherSlidersGetNoWheelStepping) {
  // Their own wheel scrolling may move them, but never by exactly our one degree up.
  for (QScrollBar* slider : {editor().hCoG(), editor().vCoG()}) {
    Wheel(slider, {0, 120});
    EXPECT_NE(slider->value(), 1) << slider->objectName().toStdString();
  }
}

// Keyboard users meet the sliders through Tab; each key goes the way the slider's arrows point.
TEST_F(EditorTest, KeysMoveEverySliderTheWayItsArrowsPoint) {
  TypeAndLeave(editor().txtStepDeg(), "3");
  TypeAndLeave(editor().txtScroll(), "10");
  // The typed steps 3 and 10 hold for the leg sliders, while head, tail and CoG sliders go by 1.
  // Page Up raises a horizontal slider, hence +10 for the femur, but lowers a vertical one, hence
  // -1 for vCoG.
  const struct {
    QScrollBar* slider;
    Qt::Key key;
    int moved;
  } cases[] = {
      {Slider(FemurIndex(LF)), Qt::Key_Right, 3},  {Slider(FemurIndex(LF)), Qt::Key_Left, -3},
      {Slider(FemurIndex(LF)), Qt::Key_PageDown, -10}, {Slider(FemurIndex(LF)), Qt::Key_PageUp, 10},
      {Slider(kXHead), Qt::Key_Right, 1},          {Slider(kTail), Qt::Key_Down, 1},
      {Slider(kTail), Qt::Key_Up, -1},             {editor().hCoG(), Qt::Key_Right, 1},
      {editor().vCoG(), Qt::Key_Down, 1},          {editor().vCoG(), Qt::Key_PageUp, -1},
  };
  for (const auto& c : cases) {
    c.slider->setValue(0);
    QTest::keyClick(c.slider, c.key);
    EXPECT_EQ(c.slider->value(), c.moved) << c.slider->objectName().toStdString() << " key " << c.key;
    // Going back to zero also takes back what a CoG slider did to the legs, so the next row starts
    // from a neutral pose.
    c.slider->setValue(0);
  }
}

TEST_F(EditorTest, TheWheelLeavesTheCogSlidersAlone) {
  for (QScrollBar* cog : {editor().hCoG(), editor().vCoG()}) {
    Wheel(cog, {0, 120});
    Wheel(cog, {0, -360});
    EXPECT_EQ(cog->value(), 0) << cog->objectName().toStdString();
  }
  // A CoG slider that moved and came back could still have shifted the legs, so their sliders are
  // checked too.
  for (int i = 0; i < kServoCount; ++i) EXPECT_EQ(Slider(i)->value(), 0) << i;
}

TEST_F(EditorTest, StepBoxSetsTheArrowStepOfTheLegSlidersWhenLeft) {
  RestartWith("[Options]\nStepValue=5\n");
  EXPECT_EQ(editor().txtStepDeg()->text(), "5");
  // The loaded 5 is shown in the box, but the arrows still step by one.
  EXPECT_EQ(Slider(FemurIndex(LF))->singleStep(), 1);  // until the box is first left

  // The rows run in order and build on each other: "7x" is read as 7 by its leading digits, and
  // the unusable texts after it restore 7. Halves round to even, 2.5 to 2 and 3.5 to 4, while the
  // box keeps the text as typed. 40000 is refused because the step is an int16_t, which ends at
  // 32767.
  const struct {
    const char* typed;
    int16_t step;       // StepDEG afterwards
    const char* shown;  // the box afterwards
  } cases[] = {{"2.5", 2, "2.5"}, {"3.5", 4, "3.5"}, {"7x", 7, "7x"},   {"", 7, "7"},
               {"0", 7, "7"},     {"abc", 7, "7"},   {"40000", 7, "7"}, {"-2", 7, "7"}};
  for (const auto& c : cases) {
    TypeAndLeave(editor().txtStepDeg(), c.typed);
    EXPECT_EQ(form->app().StepDEG(), c.step) << c.typed;
    EXPECT_EQ(editor().txtStepDeg()->text(), c.shown) << c.typed;
    for (int i = 0; i < kTorso; ++i) EXPECT_EQ(Slider(i)->singleStep(), c.step) << c.typed << " " << i;
    EXPECT_EQ(Slider(kTorso)->singleStep(), 1);
  }
}

TEST_F(EditorTest, ScrollBoxSetsThePageStepOfTheLegSlidersOnly) {
  // 32768 is the first value too large for int16_t, so the 2 from the rows above stays.
  const struct {
    const char* typed;
    int16_t step;
    const char* shown;
  } cases[] = {{"9", 9, "9"}, {"2.5", 2, "2.5"}, {"", 2, "2"}, {"32768", 2, "2"}, {"12abc", 12, "12abc"}};
  for (const auto& c : cases) {
    TypeAndLeave(editor().txtScroll(), c.typed);
    EXPECT_EQ(form->app().ScrollDEG(), c.step) << c.typed;
    EXPECT_EQ(editor().txtScroll()->text(), c.shown) << c.typed;
    for (int i = 0; i < kTorso; ++i) EXPECT_EQ(Slider(i)->pageStep(), c.step) << c.typed << " " << i;
    for (int i : {kTorso, kTail, kYHead, kLEar, kREar}) EXPECT_EQ(Slider(i)->pageStep(), 1) << i;
    EXPECT_EQ(Slider(kXHead)->pageStep(), 1);
  }
}

TEST_F(EditorTest, UnusableLoadedStepsFallBackToOne) {
  // Zero would make a key press move nothing and a negative step would turn its direction round,
  // so both are replaced while loading, before a box is left.
  RestartWith("[Options]\nStepValue=0\nScrollValue=-5\n");
  EXPECT_EQ(form->app().StepDEG(), 1);
  EXPECT_EQ(form->app().ScrollDEG(), 1);
  EXPECT_EQ(editor().txtScroll()->text(), "1");
}

TEST_F(EditorTest, PadDrawsWhileOnlyTheLeftButtonIsHeldInside) {
  DrawingPad* pad = editor().pDraw();
  // Later painting does not alter this copy, so comparing with it shows whether a refused move
  // touched a pixel.
  const QImage start = pad->picture();
  auto move = [pad](QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(QEvent::MouseMove, at, pad->mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(pad, &event);
  };
  // Three moves that must be ignored: the wrong button, a point beyond the pad's edge, and the
  // left button held together with the right.
  move({100, 60}, Qt::RightButton);
  move({300, 60}, Qt::LeftButton);
  move({100, 60}, Qt::LeftButton | Qt::RightButton);
  EXPECT_EQ(pad->pen(), (PadPoint{0, 200}));
  EXPECT_EQ(pad->picture(), start);

  move({101, 60.5}, Qt::LeftButton);  // rounds to (101, 60): lines via (200, 30) to (50, 200)
  EXPECT_EQ(pad->pen(), (PadPoint{50, 200}));
  EXPECT_EQ(pad->picture().pixelColor(200, 30), QColor(Qt::black));
  // (125, 115) is the middle of the second line, from (200, 30) to (50, 200), so that line was
  // drawn and not just its ends.
  EXPECT_EQ(pad->picture().pixelColor(125, 115), QColor(Qt::black));
}

TEST_F(EditorTest, ControlsStayInTheEditorRegionClearOfEachOtherAndTheDrawing) {
  const QRect region = ToPixels(layout::kEditorRegion);
  std::vector<QWidget*> controls;
  for (QObject* child : form->centralWidget()->children()) {
    auto* w = qobject_cast<QWidget*>(child);
    // The schematic is left out because the controls are placed around the drawings inside it;
    // those drawings are checked as separate rectangles below.
    if (w == nullptr || !w->isVisible() || w->objectName() == "schematic") continue;
    // The regions lie one below another, so a control starting at or under the bottom edge belongs
    // to a different one.
    if (w->geometry().top() >= region.bottom()) continue;  // another region's
    controls.push_back(w);
  }
  // Without this, a filter that let nothing through would make the loops below pass without a
  // single comparison.
  ASSERT_GT(controls.size(), 70u);  // the editor's controls were found
  auto label = [](QWidget* w) { return (w->objectName() + " " + w->accessibleName()).toStdString(); };
  std::vector<QRect> drawing;
  for (const ShapeElement& panel : kLegPanels) {
    drawing.push_back(ToPixels(TwipsRect{int(panel.left), int(panel.top), int(panel.width), int(panel.height)}));
  }
  drawing.push_back(ToPixels(TwipsRect{6770, 1225, 1220, 830}));   // the head at any tilt
  drawing.push_back(ToPixels(TwipsRect{9000, 1450, 400, 400}));    // the torso at any angle
  // The tail turns about (10100, 1650) with a radius of 300, so it stays within 300 to the right
  // and 300 up or down.
  drawing.push_back(ToPixels(TwipsRect{10100, 1350, 300, 600}));   // the tail at any angle
  for (std::size_t a = 0; a < controls.size(); ++a) {
    const QRect r = controls[a]->geometry();
    EXPECT_TRUE(region.contains(r)) << label(controls[a]);
    // Starting at a + 1 takes each pair once and never compares a control with itself.
    for (std::size_t b = a + 1; b < controls.size(); ++b) {
      EXPECT_FALSE(r.intersects(controls[b]->geometry())) << label(controls[a]) << " / " << label(controls[b]);
    }
    for (const QRect& d : drawing) EXPECT_FALSE(r.intersects(d)) << label(controls[a]);
  }
  // The leg groups sit like the legs seen from above, head down: RR top left, LF bottom right.
  const QPoint rr = Slider(CoxaIndex(RR))->pos(), lr = Slider(CoxaIndex(LR))->pos();
  const QPoint rf = Slider(CoxaIndex(RF))->pos(), lf = Slider(CoxaIndex(LF))->pos();
  EXPECT_LT(rr.x(), lr.x());
  EXPECT_LT(rr.y(), rf.y());
  EXPECT_LT(rf.x(), lf.x());
  EXPECT_LT(lr.y(), lf.y());
}

}  // namespace
}  // namespace tavrik
