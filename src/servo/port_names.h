#pragma once
// Port numbers to serial devices on Linux. Port n is, by default, the n-th serial device in the
// order of OrderSerialDevices; the key COM<n> of the section [Ports] in Tavrik.ini, when it holds
// a device path, sets port n to that path instead (any device: a pseudo-terminal, a
// /dev/serial/by-id/ link). The program only reads these keys.


#include <QString>
#include <QStringList>

namespace tavrik {

class IniText;

// The port list shows COM1..COM12.
inline constexpr int kPortListSize = 12;
// The status box while another program holds the port.
inline constexpr const char* kPortUsedText = "  !!! Port Used !!!";

inline constexpr const char* kPortsSection = "Ports";

// "COM" and the number: the port's name in the lists and its key in [Ports].
QString PortName(int n);

// USB serial adapters first (/dev/ttyUSB*), then USB modems and boards (/dev/ttyACM*), then
// built-in ports (/dev/ttyS*), then any other device by name; within a family by number
// (ttyUSB2 before ttyUSB10).
QStringList OrderSerialDevices(QStringList devices);

// The device of port n: the override when it is not empty, else the n-th of `ordered` (n from 1);
// empty when there is none.
QString PortDevice(int n, const QString& override, const QStringList& ordered);

// The serial devices described under a sysfs tree (normally "/sys"): every tty with hardware
// behind it, leaving out built-in port slots that have no UART (type 0). No pseudo-terminals.
QStringList SerialDevicesFromSysfs(const QString& sysRoot);

// The serial devices of this system, ordered. Reads sysfs only; opens no device.
QStringList SystemSerialDevices();

// The [Ports] override for port n in a settings text the caller has read (cut to the length of a
// settings value); empty when there is none.
QString PortOverride(const IniText& settings, int n);

// Port n resolved now: the override, else the n-th serial device of the system, which is asked
// only when there is no override.
QString ResolvePort(const IniText& settings, int n);
// For the port list: the device of port n when it exists now, else empty.
QString ExistingPortDevice(const IniText& settings, int n, const QStringList& systemDevices);

}  // namespace tavrik
