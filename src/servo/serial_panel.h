#pragma once
// The serial link's controls on the main window: port number, baud rate and move time boxes, the
// port and baud-rate lists and the status box. The Connect/Disconnect button is cmdAction 6 of
// the command row. The main window wires the boxes to the application controller.

#include <QObject>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QWidget;

namespace tavrik {

class SerialPanel : public QObject {
  Q_OBJECT
 public:
  // Creates the controls on the main window's client area, in the serial region.
  explicit SerialPanel(QWidget* client);

  // The baud-rate list with "9600" chosen, and the port list COM1..COM12 (entry n - 1 of `devices`
  // is the device of port n, empty for none) with the first port that exists chosen (COM1 when
  // none does). Ports without a device are greyed; each existing one tells its device in its tool tip.
  void FillPortLists(const QStringList& devices);

  QLineEdit* txtCom = nullptr;
  QLineEdit* txtBR = nullptr;
  QLineEdit* txtssctime = nullptr;
  QComboBox* cboCOM = nullptr;
  QComboBox* cboBaud = nullptr;
  QLineEdit* txtSSC = nullptr;  // the controller's version, or "  !!! Port Used !!!"
};


}  // namespace tavrik
