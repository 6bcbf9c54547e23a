#pragma once
// The playback controls of the main window: start and end step, Loop, Reverse, Send SSC, the loop
// count and the step label. It only builds them; the main window wires them.

#include <QObject>

class QCheckBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class QWidget;

namespace tavrik {

class PlaybackPanel : public QObject {
  Q_OBJECT
 public:
  // Creates the controls on the main window's client area, in the playback region.
  explicit PlaybackPanel(QWidget* client);

  QScrollBar* HScroll5 = nullptr;   // start step
  QLineEdit* txtStartStep = nullptr;
  QScrollBar* HScroll8 = nullptr;   // end step
  QLineEdit* txtEndStep = nullptr;
  QCheckBox* ckLoop = nullptr;
  QLineEdit* txtLoop = nullptr;
  QScrollBar* VScrLoop = nullptr;
  QCheckBox* ckReverse = nullptr;
  QCheckBox* ckExec = nullptr;      // "Send SSC"
  QCheckBox* ckLive = nullptr;      // "Live": the robot follows every pose change
  QLabel* lblStep = nullptr;
};

}  // namespace tavrik
