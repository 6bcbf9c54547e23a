/*
 * Maps port numbers to device paths, from a settings override or from the position in an ordered
 * list of the system's serial devices. The list is gathered from sysfs, sorted by family and
 * number, and stripped of duplicates. PortDevice makes the choice for both ResolvePort and
 * ExistingPortDevice, which differ in who supplies the list and whether the device must exist.
 */
#include "servo/port_names.h"

#include <QFileInfo>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <array>

#include "common/ini_file.h"

namespace tavrik {

namespace {

constexpr std::array<const char*, 3> kFamilies = {"/dev/ttyUSB", "/dev/ttyACM", "/dev/ttyS"};

struct DeviceKey {
  int family;      // index in kFamilies, or kFamilies.size() for any other device
  long long number;
  QString path;
  // The path settles ties, so only identical paths compare equal and duplicates end up side by
  // side after sorting.
  bool operator<(const DeviceKey& o) const {
    if (family != o.family) return family < o.family;
    if (family < static_cast<int>(kFamilies.size()) && number != o.number) return number < o.number;
    return path < o.path;
  }
};

DeviceKey KeyOf(const QString& path) {
  for (int f = 0; f < static_cast<int>(kFamilies.size()); ++f) {
    const QString prefix = QString::fromLatin1(kFamilies[f]);
    if (!path.startsWith(prefix)) continue;
    bool ok = false;
    const long long n = path.mid(prefix.size()).toLongLong(&ok);
    // A prefix alone is not enough: "/dev/ttySAC0" starts like a built-in port, but "AC0" is no
    // number, so it sorts with the other devices.
    if (ok && n >= 0) return {f, n, path};
  }
  return {static_cast<int>(kFamilies.size()), 0, path};
}

}  // namespace

QString PortName(int n) { return QStringLiteral("COM") + QString::number(n); }

QStringList OrderSerialDevices(QStringList devices) {
  std::vector<DeviceKey> keys;
  keys.reserve(devices.size());
  for (const QString& d : devices) keys.push_back(KeyOf(d));
  std::sort(keys.begin(), keys.end());
  QStringList ordered;
  for (const DeviceKey& k : keys) {
    if (ordered.isEmpty() || ordered.back() != k.path) ordered << k.path;
  }
  return ordered;
}

// An override of only spaces counts as empty. Port 2 takes ordered[1], and a number outside the
// list gives an empty path.
QString PortDevice(int n, const QString& override, const QStringList& ordered) {
  const QString path = override.trimmed();
  if (!path.isEmpty()) return path;
  if (n < 1 || n > ordered.size()) return {};
  return ordered[n - 1];
}

QStringList SerialDevicesFromSysfs(const QString& sysRoot) {
  const QDir ttys(sysRoot + "/class/tty");
  QStringList devices;
  for (const QString& name : ttys.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
    const QString entry = ttys.filePath(name);
    if (!QFileInfo::exists(entry + "/device")) continue;  // virtual: consoles, pseudo-terminals
    QFile type(entry + "/type");
    // Only a readable type of 0 drops the entry; a device without a type file is kept.
    if (type.open(QIODevice::ReadOnly) && type.readAll().trimmed() == "0") continue;
    devices << "/dev/" + name;
  }
  return devices;
}

QStringList SystemSerialDevices() { return OrderSerialDevices(SerialDevicesFromSysfs("/sys")); }

QString PortOverride(const IniText& settings, int n) {
  return settings.Value(kPortsSection, PortName(n)).value_or(QString()).left(kIniValueMaxLength);
}

QString ResolvePort(const IniText& settings, int n) {
  const QString override = PortOverride(settings, n);
  // The trimmed test must agree with PortDevice's own, or a blank override would meet an empty
  // list and find no device.
  return PortDevice(n, override, override.trimmed().isEmpty() ? SystemSerialDevices() : QStringList());
}

// The caller's list is used in the order given, so it must already be sorted. An override whose
// link points nowhere yields an empty result.
QString ExistingPortDevice(const IniText& settings, int n, const QStringList& systemDevices) {
  const QString device = PortDevice(n, PortOverride(settings, n), systemDevices);
  return !device.isEmpty() && QFileInfo::exists(device) ? device : QString();
}

}  // namespace tavrik
