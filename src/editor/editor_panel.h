#pragma once
// The pose editor of the main window: the eighteen pose sliders with their value boxes, the CoG
// sliders, the arrow and page step boxes, the edit buttons, the schematic and the drawing pad.
// Moving a slider updates the pose, its value box and the schematic; nothing is converted or sent.

#include <QObject>
#include <array>

#include "editor/pose_commands.h"
#include "editor/schematic.h"
#include "servo/servo_table.h"

class QLineEdit;
class QPushButton;
class QScrollBar;
class QWidget;

namespace tavrik {

class DrawingPad;
class Form1;
class SchematicView;
class WheelStepper;

class EditorPanel : public QObject, private PoseSliderAccess {
  Q_OBJECT
 public:
  // Creates the controls on the main window's client area, in the editor region.
  EditorPanel(Form1& form, QWidget* client);

  // --- Start-up steps, called by the main window's load sequence in this order -----------
  // Shows StepDEG and ScrollDEG; a loaded value outside 1..32767 becomes 1 first.
  void ShowStepSettings();
  // Ranges (Max before Min) from the calibration, page steps, values 0 and the hip anchor of one
  // leg, and the page steps of the vertical body sliders.
  void SetUpLegSliders(int leg);
  void SetUpBodySliders();
  void SetDrawLengths();
  void SetBodyAnchors();
  // Draws the four legs and the pad's first lines.
  void FirstDrawing();
  void InstallWheelHooks();

  // --- Drawing ----------------------------------------------------------------------------
  // Leg p from its femur and tibia value boxes (whatever they hold), with torso and tail.
  void DrawLeg(int p);
  void DrawHead(float angle);
  const SchematicModel& schematic() const { return model_; }
  const SchematicAnchors& anchors() const { return anchors_; }

  // --- Controls and their handlers --------------------------------------------------------
  QScrollBar* PoseSlider(int logical) const { return sliders_.at(logical); }
  QLineEdit* ValueBox(int logical) const { return boxes_.at(logical); }
  QScrollBar* hCoG() const { return hCoG_; }
  QScrollBar* vCoG() const { return vCoG_; }
  QLineEdit* txtStepDeg() const { return txtStepDeg_; }
  QLineEdit* txtScroll() const { return txtScroll_; }
  // Command1..Command12; "Demo" (12) is connected by the playback.
  QPushButton* Command(int number) const { return commands_.at(number - 1); }
  DrawingPad* pDraw() const { return pDraw_; }

  void HScroll7_Change(int Index) { PoseSlider_Change(CoxaIndex(Index)); }
  void HScroll3_Change(int Index) { PoseSlider_Change(FemurIndex(Index)); }
  void HScroll4_Change(int Index) { PoseSlider_Change(TibiaIndex(Index)); }
  void PoseSlider_Change(int logical);
  void hCoG_Change();
  void vCoG_Change();
  void txtStepDeg_LostFocus();
  void txtScroll_LostFocus();
  void Command_Click(int number);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildLegGroup(QWidget* client, int leg);
  void BuildBodyControls(QWidget* client);
  void BuildCog(QWidget* client);
  void BuildStepBoxes(QWidget* client);
  void BuildCommands(QWidget* client);
  void CogToTargets(int v, int firstJoint);

  int Value(int logical) const override;
  void SetValue(int logical, int value) override;

  Form1& form_;
  SchematicModel model_;
  SchematicAnchors anchors_;
  DrawLengths lengths_;

  SchematicView* view_ = nullptr;
  std::array<QScrollBar*, kServoCount> sliders_{};
  std::array<QLineEdit*, kServoCount> boxes_{};
  QScrollBar* hCoG_ = nullptr;
  QScrollBar* vCoG_ = nullptr;
  QLineEdit* txtStepDeg_ = nullptr;
  QLineEdit* txtScroll_ = nullptr;
  std::array<QPushButton*, kEditCommandCount> commands_{};
  DrawingPad* pDraw_ = nullptr;
  WheelStepper* wheel_ = nullptr;
};

}  // namespace tavrik
