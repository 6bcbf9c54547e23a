#pragma once
// The pose editor's controls on the main window: the eighteen pose sliders with their value
// boxes, the CoG sliders, the arrow and page step boxes, the edit buttons, the schematic and the
// drawing pad. It only builds them; the main window wires them to the application controller.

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
class SchematicView;

class EditorPanel : public QObject {
  Q_OBJECT
 public:
  // Creates the controls on the main window's client area, in the editor region; the schematic
  // view draws `model`.
  EditorPanel(const SchematicModel& model, QWidget* client);

  // Mouse-wheel stepping of the 18 pose sliders, one degree per event.
  void InstallWheelHooks();
  // Repaints the schematic after its model changed.
  void UpdateSchematic();

  QScrollBar* PoseSlider(int logical) const { return sliders_.at(logical); }
  QLineEdit* ValueBox(int logical) const { return boxes_.at(logical); }
  QScrollBar* hCoG() const { return hCoG_; }
  QScrollBar* vCoG() const { return vCoG_; }
  QLineEdit* txtStepDeg() const { return txtStepDeg_; }
  QLineEdit* txtScroll() const { return txtScroll_; }
  // Command1..Command12.
  QPushButton* Command(int number) const { return commands_.at(number - 1); }
  DrawingPad* pDraw() const { return pDraw_; }

 private:
  void BuildLegGroup(QWidget* client, int leg);
  void BuildBodyControls(QWidget* client);
  void BuildCog(QWidget* client);
  void BuildStepBoxes(QWidget* client);
  void BuildCommands(QWidget* client);

  SchematicView* view_ = nullptr;
  std::array<QScrollBar*, kServoCount> sliders_{};
  std::array<QLineEdit*, kServoCount> boxes_{};
  QScrollBar* hCoG_ = nullptr;
  QScrollBar* vCoG_ = nullptr;
  QLineEdit* txtStepDeg_ = nullptr;
  QLineEdit* txtScroll_ = nullptr;
  std::array<QPushButton*, kEditCommandCount> commands_{};
  DrawingPad* pDraw_ = nullptr;
};

}  // namespace tavrik
