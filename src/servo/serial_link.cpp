#include "servo/serial_link.h"

#include <fcntl.h>
#include <sys/sysmacros.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <QFileInfo>
#include <algorithm>
#include <cerrno>

namespace tavrik {

namespace {

// Longest a write waits for the operating system to take the bytes.
constexpr int kWriteTimeoutMs = 500;

bool Accessible(const QString& device) {
  errno = 0;
  return ::access(device.toLocal8Bit().constData(), R_OK | W_OK) == 0 || errno != EACCES;
}

constexpr char kNoTerminal[] = "a character device that is no terminal";
// Whichever call noticed first (a write, a read, the event loop's poll) and whatever errno it
// left, a device gone while open is one reason.
constexpr char kLostReason[] = "input/output error";

}  // namespace

QString NonDeviceKind(const QString& path) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return {};
  switch (info.st_mode & S_IFMT) {
    case S_IFCHR:
      // /dev/ptmx (5:2) and the old pty masters (major 2) hand out a new pseudo-terminal at each
      // open: a terminal, yet a line to no device.
      if ((major(info.st_rdev) == 5 && minor(info.st_rdev) == 2) || major(info.st_rdev) == 2) {
        return QStringLiteral("a pseudo-terminal multiplexer");
      }
      return {};
    case S_IFREG:
      return QStringLiteral("a regular file");
    case S_IFDIR:
      return QStringLiteral("a folder");
    case S_IFIFO:
      return QStringLiteral("a FIFO");
    case S_IFSOCK:
      return QStringLiteral("a socket");
    case S_IFBLK:
      return QStringLiteral("a block device");
    default:
      return QStringLiteral("no device");
  }
}

bool IsTerminalDevice(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return true;  // cannot tell: leave the verdict to the open that failed
  const bool terminal = ::isatty(fd) == 1;
  ::close(fd);
  return terminal;
}

OpenFailure ClassifyOpenError(QSerialPort::SerialPortError error, bool deviceAccessible) {
  switch (error) {
    case QSerialPort::NoError:
      return OpenFailure::None;
    case QSerialPort::DeviceNotFoundError:
      return OpenFailure::NoDevice;
    case QSerialPort::PermissionError:
      return deviceAccessible ? OpenFailure::InUse : OpenFailure::PermissionDenied;
    case QSerialPort::UnsupportedOperationError:
      return OpenFailure::BadSettings;
    default:
      return OpenFailure::Other;
  }
}

QString OpenFailureText(OpenFailure failure, const QString& port, const QString& device, const QString& deviceGroup,
                        int32_t baudRate, const QString& detail) {
  const QString path = device.isEmpty() ? device : QFileInfo(device).absoluteFilePath();
  const QString where = path.isEmpty() ? port : port + " (" + path + ")";
  switch (failure) {
    case OpenFailure::None:
      return {};
    case OpenFailure::NoDevice:
      if (device.isEmpty()) {
        return "Cannot open " + port + ": no serial device has that number. Plug the adapter in, or set " + port +
               "=/dev/... under [Ports] in Tavrik.ini.";
      }
      return "Cannot open " + where + ": no such device. Plug the adapter in, or correct " + port +
             " under [Ports] in Tavrik.ini.";
    case OpenFailure::NotSerial:
      return "Cannot open " + port + ": " + path + " is not a serial device (" + detail + "). Correct " + port +
             " under [Ports] in Tavrik.ini.";
    case OpenFailure::PermissionDenied: {
      const QString group = deviceGroup.isEmpty() || deviceGroup == "root" ? QStringLiteral("dialout") : deviceGroup;
      return "Cannot open " + where + ": permission denied. Add your user to the group " + group +
             " (sudo adduser $USER " + group + "), then log in again.";
    }
    case OpenFailure::InUse:
      return "Cannot open " + where + ": another program is using it. Close that program and press Connect again.";
    case OpenFailure::BadSettings:
      return "Cannot open " + where + ": the device does not take the baud rate " + QString::number(baudRate) + ".";
    case OpenFailure::Other:
      break;
  }
  return "Cannot open " + where + ": " + detail;
}

QString GroupToJoin(const QString& device) {
  const QFileInfo info(device);
  const bool groupMayUse = info.permission(QFile::ReadGroup | QFile::WriteGroup);
  return groupMayUse && !info.group().isEmpty() && info.group() != "root" ? info.group() : QStringLiteral("dialout");
}

QString LostLinkText(const QString& port, const QString& device, const QString& detail) {
  return port + " (" + device + ") stopped working (" + detail +
         "); the link is closed. Check the cable or the device and press Connect.";
}

SerialLink::SerialLink(QObject* parent) : QObject(parent) {
  connect(&port_, &QSerialPort::errorOccurred, this, &SerialLink::OnError);
}

SerialLink::OpenResult SerialLink::Open(const QString& device, int32_t baudRate) {
  Close();
  ++session_;
  // Qt reads a name without a leading slash as one under /dev.
  device_ = device.isEmpty() ? device : QFileInfo(device).absoluteFilePath();
  baudRate_ = baudRate;
  if (device_.isEmpty()) return {OpenFailure::NoDevice, {}};
  if (const QString kind = NonDeviceKind(device_); !kind.isEmpty()) return {OpenFailure::NotSerial, kind};
  port_.setPortName(device_);
  port_.setBaudRate(baudRate);
  port_.setDataBits(QSerialPort::Data8);
  port_.setParity(QSerialPort::NoParity);
  port_.setStopBits(QSerialPort::OneStop);
  port_.setFlowControl(QSerialPort::NoFlowControl);
  if (baudRate <= 0) return {OpenFailure::BadSettings, {}};
  if (port_.open(QIODevice::ReadWrite)) return {};
  const OpenFailure failure = ClassifyOpenError(port_.error(), Accessible(device_));
  // Qt opens /dev/null and the like, then fails on the line settings.
  if ((failure == OpenFailure::BadSettings || failure == OpenFailure::Other) && !IsTerminalDevice(device_)) {
    return {OpenFailure::NotSerial, kNoTerminal};
  }
  return {failure, port_.errorString()};
}

void SerialLink::Close() {
  if (port_.isOpen()) port_.close();
}

bool SerialLink::Write(const std::string& bytes) {
  if (!port_.isOpen()) return false;
  const auto size = static_cast<qint64>(bytes.size());
  if (port_.write(bytes.data(), size) != size) return Lose();
  // No event loop may run before the caller's wait: hand the bytes over now.
  port_.flush();
  if (port_.isOpen() && port_.bytesToWrite() > 0) port_.waitForBytesWritten(kWriteTimeoutMs);
  if (!port_.isOpen() || port_.bytesToWrite() != 0) return Lose();
  // Where the driver knows, wait until the bytes are out of the port, so "left" means left.
  while (::tcdrain(static_cast<int>(port_.handle())) != 0 && errno == EINTR) {
  }
  return true;
}

std::string SerialLink::ReadAvailable(qint64 maxLength) {
  if (!port_.isOpen()) return {};
  port_.waitForReadyRead(0);  // moves what the system holds into the port's buffer
  if (!port_.isOpen()) return {};
  return port_.read(maxLength).toStdString();
}

void SerialLink::OnError(QSerialPort::SerialPortError error) {
  switch (error) {
    case QSerialPort::DeviceNotFoundError:
    case QSerialPort::PermissionError:
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
    case QSerialPort::UnknownError:
      break;
    default:
      return;  // timeouts of a poll, settings refused, nothing to do with the device's health
  }
  // Errors of a failed open arrive while closed; Open reports those itself.
  if (!port_.isOpen()) return;
  Lose();
}

bool SerialLink::Lose() {
  // No flow control: a line that has not taken a command's bytes in that time is not there.
  if (!port_.isOpen()) return false;
  // Close at once: a vanished device keeps signalling until then.
  port_.close();
  emit lost(QString::fromLatin1(kLostReason));
  return false;
}

}  // namespace tavrik
