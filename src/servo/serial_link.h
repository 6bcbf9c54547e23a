#pragma once
// The serial link to the controller: one QSerialPort, 8 data bits, no parity, 1 stop bit, no flow
// control. Used without an event loop (the playback blocks between steps), so every write is
// handed to the operating system before it returns and reads poll. A device that fails while
// open (unplugged, the other side of a pseudo-terminal gone) closes the link and is reported
// once through lost().
// Pacing is not its business: RobotLink decides when a command may leave.

#include <QObject>
#include <QSerialPort>
#include <QString>
#include <cstdint>
#include <string>


namespace tavrik {

enum class OpenFailure { None, NoDevice, NotSerial, PermissionDenied, InUse, BadSettings, Other };

// Why an open failed, from Qt's error and whether the device file would let us read and write it
// (Qt reports both a foreign lock and a refused open() as PermissionError).
OpenFailure ClassifyOpenError(QSerialPort::SerialPortError error, bool deviceAccessible);

// What an existing path is when it cannot be a serial device ("a regular file", "a folder", "a
// FIFO", "a pseudo-terminal multiplexer", ...); empty when it does not exist or is any other
// character device, which only opening tells apart. Opens nothing.
QString NonDeviceKind(const QString& path);

// Whether the character device at `path` is a terminal (a serial port, a pseudo-terminal); it is
// opened without becoming the controlling terminal and closed at once.
bool IsTerminalDevice(const QString& path);

// A sentence a user can act on. `port` is "COM3", `device` the path (may be empty: nothing is
// mapped to the number; a relative one is named absolute), `deviceGroup` the group that may use
// the device (empty: unknown, the usual dialout is suggested), `detail` the system's text, or for
// NotSerial what the path is.
QString OpenFailureText(OpenFailure failure, const QString& port, const QString& device, const QString& deviceGroup,
                        int32_t baudRate, const QString& detail);
// The group to suggest joining when opening the device was refused: its own group where that group
// may read and write it and is not root, otherwise "dialout".
QString GroupToJoin(const QString& device);
QString LostLinkText(const QString& port, const QString& device, const QString& detail);

class SerialLink : public QObject {
  Q_OBJECT
 public:
  explicit SerialLink(QObject* parent = nullptr);

  struct OpenResult {
    OpenFailure failure = OpenFailure::None;
    QString detail;  // the system's own words, or what a NotSerial path is, for OpenFailureText
  };
  // Opens `device` (a path, relative ones from the current folder; empty means nothing is mapped)
  // at `baudRate`, 8N1, no flow control. A path that exists but is no terminal is NotSerial.
  OpenResult Open(const QString& device, int32_t baudRate);
  bool IsOpen() const { return port_.isOpen(); }
  // Changes at every Open: whoever keeps something for the link can tell that it was closed and
  // opened again meanwhile.
  quint64 Session() const { return session_; }
  void Close();
  // The absolute path of the device last opened or tried.
  QString Device() const { return device_; }

  // Writes the bytes and hands them to the operating system before returning (bounded wait),
  // then drains the port, so they have left when it returns. Quietly does nothing when the link
  // is closed. Returns whether every byte left; when they did not, the link is lost (closed,
  // lost()).
  bool Write(const std::string& bytes);
  int32_t BaudRate() const { return baudRate_; }
  // What has arrived so far, at most maxLength bytes, without waiting; the rest stays buffered.
  std::string ReadAvailable(qint64 maxLength);

  // The port itself, for tests that look at the descriptor.
  QSerialPort& port() { return port_; }

 signals:
  // The open link failed and has been closed; `detail` is the reason, the same whichever call
  // noticed.
  void lost(const QString& detail);

 private:
  void OnError(QSerialPort::SerialPortError error);
  // Closes an open link that failed and says so once; false.
  bool Lose();

  QSerialPort port_;
  QString device_;
  int32_t baudRate_ = 0;
  quint64 session_ = 0;
};

}  // namespace tavrik
