// A settings file of about 40 MB (a million keys the program does not own): start-up's read and
// exit's write against reading and writing the same bytes plainly.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include "app/settings_file.h"
#include "common/ini_file.h"
#include "servo/port_names.h"

namespace {

using namespace tavrik;

QTemporaryDir& Folder() {
  static QTemporaryDir dir;
  return dir;
}

const QString& BigSettings() {
  static const QString path = [] {
    const QString p = Folder().filePath(kSettingsFileName);
    QByteArray text = "[Options]\nCOMPort=3\n\n[Foreign]\n";
    for (int i = 0; i < 1000000; ++i) text += "SomeoneElsesKey" + QByteArray::number(i) + "=a value of theirs\n";
    text += "[Ports]\nCOM1=/dev/ttyUSB0\n";
    QFile f(p);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return p;
  }();
  return path;
}

void SetBytes(benchmark::State& state) { state.SetBytesProcessed(state.iterations() * QFile(BigSettings()).size()); }

// What the desktop program does with the file: start-up reads it once for the port list and the
// settings, closing writes the keys back.
void BM_SettingsStartAndExit(benchmark::State& state) {
  BigSettings();
  const QString folder = Folder().path();
  const QStringList system = SystemSerialDevices();
  for (auto _ : state) {
    const SettingsText read = LoadSettingsText(folder);
    for (int n = 1; n <= kPortListSize; ++n) benchmark::DoNotOptimize(ExistingPortDevice(read.text, n, system));
    const StartSettings start = ReadSettings(read.text);
    benchmark::DoNotOptimize(SaveSettingsFile(folder, ExitSettingsFrom(start), read));
  }
  SetBytes(state);
}
BENCHMARK(BM_SettingsStartAndExit)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reading the bytes once and writing them once as a save does.
void BM_SettingsPlainReadAndWrite(benchmark::State& state) {
  const QString copy = Folder().filePath("copy.ini");
  for (auto _ : state) {
    QFile in(BigSettings());
    in.open(QIODevice::ReadOnly);
    const QByteArray bytes = in.readAll();
    QSaveFile out(copy);
    out.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    out.write(bytes);
    benchmark::DoNotOptimize(out.commit());
  }
  SetBytes(state);
}
BENCHMARK(BM_SettingsPlainReadAndWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
