#pragma once
// The leg inverse-kinematics calculator: solves the femur and knee angles of one leg for a foot
// target, draws the leg to scale and edits the shared leg lengths. It changes nothing else.
// Opening runs in the constructor; a closed window is opened again as a new one.

#include <QWidget>
#include <array>
#include <bitset>
#include <cstdint>

#include "tools/ik_drawing.h"
#include "kinematics/leg_plane.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace tavrik {

class IkLegView;
class IkSource;

class fIK : public QWidget {
  Q_OBJECT
 public:
  // The boxes whose change the window handles.
  enum Box : int {
    kCoxaLength, kFemAngle, kFemLght, kTibAngle, kTibLght, kTars, kTarsLenght, kInputX, kInputZ, kStep,
    kBoxCount
  };

  explicit fIK(IkSource& source, QWidget* parent = nullptr);

  QLineEdit* box(Box which) const { return boxes_.at(which); }
  const IkLegView& legView() const { return *legView_; }

  void Compute();
  void cbCurLeg_Click();
  void HScr1_Change();
  void HScr2_Change();
  void HScr3_Change();
  void VScroll1_Change();
  void Box_Change(Box which);

 private:
  void BuildControls();
  void Form_Load();
  // Writes a box's text; its handling runs only when the text really changes.
  void SetBoxText(Box which, const QString& text);
  // The X or Z box gets the text, and its handling runs even when the text stays the same.
  void SetAndHandle(Box which, const QString& text);
  void ShowStatus();

  IkSource& source_;
  std::array<QLineEdit*, kBoxCount> boxes_{};
  QLineEdit* txtInputAngle_ = nullptr;
  QLineEdit* txtSOl_ = nullptr;
  QScrollBar* HScr1_ = nullptr;
  QScrollBar* HScr2_ = nullptr;
  QScrollBar* HScr3_ = nullptr;
  QScrollBar* VScroll1_ = nullptr;
  QComboBox* cbCurLeg_ = nullptr;
  QLabel* lblGround_ = nullptr;
  QPushButton* Command1_ = nullptr;
  IkLegView* legView_ = nullptr;

  double InputX_ = 0;
  double InputZ_ = 0;
  double InputAngle_ = 0;
  double IKStep_ = 0;
  JointAngle fem_, tib_, tars_;
  LegSegments segments_;
  std::array<Vec2, 5> JointPts_{};
  int16_t IKLeg_ = 0;
  IkDrawFrame frame_;

  bool computeFailed_ = false;          // the last run of Compute ended in an error
  std::bitset<kBoxCount> notANumber_;   // boxes whose text is no number
};

}  // namespace tavrik
