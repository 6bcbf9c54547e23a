/*
 * Builds the serial controls on a fixed grid inside the serial region and later fills the two
 * lists. The constructor makes each control a child of the client widget, so Qt deletes them with
 * it. FillPortLists appends to the combo boxes, so it is meant to run once.
 */
#include "servo/serial_panel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <array>

#include "common/form_layout.h"
#include "common/widgets.h"
#include "servo/port_names.h"

namespace tavrik {

namespace {

constexpr std::array<const char*, 7> kBaudRates = {"2400", "4800", "9600", "19200", "38400", "57600", "115200"};

TwipsRect At(int left, int top, int width, int height) { return Within(layout::kSerialRegion, left, top, width, height); }

// Rows start 375 apart and are 285 high, leaving 90 between them; the box spans 1050 to 1950,
// short of the lists at 2040.
QLineEdit* LabelledBox(QWidget* client, const char* name, const char* label, const char* accessible, int top) {
  auto* box = new QLineEdit(client);
  NameControl(box, name, accessible);
  AddCaption(client, label, box, At(0, top, 1020, 285));
  PlaceTwips(box, At(1050, top, 900, 285));
  return box;
}

}  // namespace

SerialPanel::SerialPanel(QWidget* client) : QObject(client) {
  txtCom = LabelledBox(client, "txtCom", "ComPort:", "ComPort", 0);
  txtBR = LabelledBox(client, "txtBR", "BaudRate:", "BaudRate", 375);
  txtssctime = LabelledBox(client, "txtssctime", "SSC Time :", "SSC Time", 750);

  cboCOM = new QComboBox(client);
  NameControl(cboCOM, "cboCOM", "Port list");
  PlaceTwips(cboCOM, At(2040, 0, 2010, 315));
  cboBaud = new QComboBox(client);
  NameControl(cboBaud, "cboBaud", "Baud rate list");
  PlaceTwips(cboBaud, At(2040, 375, 2010, 315));

  txtSSC = new QLineEdit(client);
  NameControl(txtSSC, "txtSSC", "Controller status");
  txtSSC->setReadOnly(true);
  PlaceTwips(txtSSC, At(0, 1125, 4050, 285));
}

void SerialPanel::FillPortLists(const QStringList& devices) {
  for (const char* rate : kBaudRates) cboBaud->addItem(rate);
  // Selects by matching text, so the rates must already be in the list.
  cboBaud->setCurrentText("9600");

  for (int n = 1; n <= kPortListSize; ++n) cboCOM->addItem(PortName(n));
  auto* model = qobject_cast<QStandardItemModel*>(cboCOM->model());
  int chosen = -1;
  for (int n = 1; n <= kPortListSize; ++n) {
    // Past the end value() yields an empty string, so a short list leaves the remaining ports
    // greyed.
    const QString device = devices.value(n - 1);
    QStandardItem* item = model ? model->item(n - 1) : nullptr;
    if (item != nullptr) {
      item->setEnabled(!device.isEmpty());
      item->setToolTip(device.isEmpty() ? QStringLiteral("no device") : device);
    }
    if (chosen < 0 && !device.isEmpty()) chosen = n - 1;
  }
  // An index of -1 would leave nothing selected.
  cboCOM->setCurrentIndex(chosen < 0 ? 0 : chosen);
}

}  // namespace tavrik
