/*
 * Checks how a COM number becomes a Linux device path and how a failed open is put into words.
 * Devices found under sysfs are sorted, and COMn is the nth of them unless the [Ports] section of
 * the settings names a path for it. The sysfs tree and the settings are made up by the tests, so
 * the expected results do not depend on the ports of the machine.
 */
#include "servo/port_names.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/ini_file.h"
#include "servo/serial_link.h"

namespace tavrik {
namespace {

TEST(PortNames, DevicesCountUsbAdaptersFirstThenModemsThenBuiltInPorts) {
  // The number in a name counts as a number: ttyUSB2 comes before ttyUSB10, which plain text order
  // would reverse. ttyUSB2 is listed twice here and must come out once, or the devices after it
  // would shift by one COM number.
  const QStringList found = {"/dev/ttyS1",  "/dev/ttyUSB10", "/dev/ttyACM0", "/dev/ttyUSB2",
                             "/dev/rfcomm0", "/dev/ttyS0",   "/dev/ttyAMA0", "/dev/ttyUSB2"};
  EXPECT_EQ(OrderSerialDevices(found),
            QStringList({"/dev/ttyUSB2", "/dev/ttyUSB10", "/dev/ttyACM0", "/dev/ttyS0", "/dev/ttyS1",
                         "/dev/rfcomm0", "/dev/ttyAMA0"}));
}

TEST(PortNames, SysfsGivesTheTtysWithHardwareButNotEmptyPortSlots) {
  QTemporaryDir sys;
  ASSERT_TRUE(sys.isValid());
  // A tty counts as hardware when it has a device entry; the others get a power folder, so that
  // they exist without one. A type of 0 marks a port slot with nothing behind it, which drops
  // ttyS1, while a missing type file excludes nothing.
  const struct {
    const char* tty;
    bool hardware;
    const char* type;  // nullptr: no type file
  } ttys[] = {{"ttyUSB0", true, nullptr}, {"ttyS0", true, "4\n"}, {"ttyS1", true, "0\n"},
              {"tty1", false, nullptr},   {"ttyACM3", true, nullptr}, {"ptmx", false, nullptr}};
  QDir root(sys.path());
  for (const auto& t : ttys) {
    const QString dir = QString("class/tty/") + t.tty;
    ASSERT_TRUE(root.mkpath(dir + (t.hardware ? "/device" : "/power")));
    if (t.type != nullptr) {
      QFile type(root.filePath(dir + "/type"));
      ASSERT_TRUE(type.open(QIODevice::WriteOnly));
      type.write(t.type);
    }
  }
  EXPECT_EQ(OrderSerialDevices(SerialDevicesFromSysfs(sys.path())),
            QStringList({"/dev/ttyUSB0", "/dev/ttyACM3", "/dev/ttyS0"}));
  EXPECT_EQ(SerialDevicesFromSysfs(sys.filePath("missing")), QStringList());
}

TEST(PortNames, AnOverrideWinsElseTheNthDevice) {
  const QStringList ordered = {"/dev/ttyUSB0", "/dev/ttyACM0"};
  // Numbers start at 1, and one outside the list gives an empty path. An override is trimmed
  // first, so a blank one counts as none, and a real one works even for COM3 with two devices
  // present.
  const struct {
    int n;
    const char* override;
    const char* device;
  } cases[] = {
      {1, "", "/dev/ttyUSB0"},     {2, "", "/dev/ttyACM0"},        {3, "", ""},
      {0, "", ""},                 {-4, "", ""},                   {3, "/dev/pts/7", "/dev/pts/7"},
      {1, " /tmp/ssc ", "/tmp/ssc"}, {1, "  ", "/dev/ttyUSB0"},
  };
  for (const auto& c : cases) EXPECT_EQ(PortDevice(c.n, c.override, ordered), c.device) << c.n << c.override;
  EXPECT_EQ(PortName(3), "COM3");
}

TEST(PortNames, OverridesComeFromThePortsSection) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString device = dir.filePath("controller");
  QFile(device).open(QIODevice::WriteOnly);
  const QString longPath = "/dev/" + QString(300, 'p');
  // The keys match in either case, as com3 shows. COM6 holds 305 characters, more than the INI
  // reader keeps, so its path comes back cut.
  const IniText settings(("[Options]\nCOMPORT=3\n[Ports]\ncom3 = " + device + "\nCOM4=" + dir.filePath("gone") +
                          "\nCOM6=" + longPath + "\n")
                             .toUtf8());

  EXPECT_EQ(ResolvePort(settings, 3), device);
  EXPECT_EQ(ExistingPortDevice(settings, 3, {}), device);
  // ResolvePort returns a mapped path whether or not it exists; ExistingPortDevice is the one that
  // checks.
  EXPECT_EQ(ResolvePort(settings, 4), dir.filePath("gone"));
  EXPECT_EQ(ExistingPortDevice(settings, 4, {device}), "");  // mapped, but the device is not there
  EXPECT_EQ(ExistingPortDevice(settings, 5, {"/dev/a", "/dev/b", "/dev/c", "/dev/d", device}), device);
  EXPECT_EQ(PortOverride(settings, 5), "");
  EXPECT_EQ(PortOverride(settings, 6), longPath.left(kIniValueMaxLength));
}

TEST(OpenFailures, TellWhyInWordsAUserCanActOn) {
  // Qt reports PermissionError both for a port already open elsewhere and for missing rights. The
  // second argument tells the two apart.
  EXPECT_EQ(ClassifyOpenError(QSerialPort::DeviceNotFoundError, true), OpenFailure::NoDevice);
  EXPECT_EQ(ClassifyOpenError(QSerialPort::PermissionError, true), OpenFailure::InUse);
  EXPECT_EQ(ClassifyOpenError(QSerialPort::PermissionError, false), OpenFailure::PermissionDenied);
  EXPECT_EQ(ClassifyOpenError(QSerialPort::UnsupportedOperationError, true), OpenFailure::BadSettings);
  EXPECT_EQ(ClassifyOpenError(QSerialPort::ResourceError, true), OpenFailure::Other);

  // An empty device means that the number lies beyond the list, which is worded differently from a
  // path that does not exist. For a device of group root the advice names dialout instead.
  const struct {
    OpenFailure failure;
    const char* device;
    const char* group;
    const char* says;
  } cases[] = {
      {OpenFailure::NoDevice, "", "", "COM3: no serial device has that number"},
      {OpenFailure::NoDevice, "/dev/ttyUSB0", "dialout", "COM3 (/dev/ttyUSB0): no such device"},
      {OpenFailure::PermissionDenied, "/dev/ttyUSB0", "dialout", "sudo adduser $USER dialout"},
      {OpenFailure::PermissionDenied, "/dev/ttyACM0", "uucp", "to the group uucp"},
      {OpenFailure::PermissionDenied, "/dev/x", "root", "to the group dialout"},
      {OpenFailure::InUse, "/dev/ttyUSB0", "dialout", "another program is using it"},
      {OpenFailure::BadSettings, "/dev/ttyUSB0", "dialout", "baud rate -5"},
      {OpenFailure::Other, "/dev/ttyUSB0", "dialout", "(/dev/ttyUSB0): broken"},
      {OpenFailure::NotSerial, "/dev/null", "", "COM3: /dev/null is not a serial device (broken)"},
  };
  for (const auto& c : cases) {
    const QString text = OpenFailureText(c.failure, "COM3", c.device, c.group, -5, "broken");
    EXPECT_TRUE(text.contains(c.says)) << text.toStdString();
  }
  // A relative path is named as the absolute one tried.
  EXPECT_TRUE(OpenFailureText(OpenFailure::NoDevice, "COM3", "ssc", "", 9600, "")
                  .contains("COM3 (" + QDir::currentPath() + "/ssc): no such device"));
}

}  // namespace
}  // namespace tavrik
