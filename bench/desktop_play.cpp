// The desktop program's main window playing steps with "Send SSC" ticked, offscreen, with the
// real platform services and the real serial link: the desktop half of
// scripts/measure-wire-timing.sh. The port is COM9, mapped to DEVICE under [Ports] in a
// program folder of its own (the user's settings are neither read nor written); the file comes in
// through "Load...".
// Usage: tavrik-desktop-play [--baud B] FILE DEVICE MOVE_TIME [SEQ FROM TO]

#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <cstdio>

#include "app/form1.h"
#include "app/qt_platform.h"
#include "playback/playback_panel.h"
#include "servo/serial_link.h"
#include "servo/serial_panel.h"

namespace {

class ScriptPlatform : public tavrik::QtPlatform {
 public:
  ScriptPlatform(QString folder, QString file) : folder_(std::move(folder)), file_(std::move(file)) {}
  QString ProgramFolder() override { return folder_; }
  QString OpenFileName(QWidget*, const tavrik::FileDialogRequest&) override { return file_; }

 private:
  QString folder_;
  QString file_;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QStringList args = QApplication::arguments();
  QString baud = "115200";
  if (args.size() > 2 && args[1] == "--baud") {
    baud = args[2];
    args.remove(1, 2);
  }
  if (args.size() != 4 && args.size() != 7) {
    std::fprintf(stderr, "usage: tavrik-desktop-play [--baud B] FILE DEVICE MOVE_TIME [SEQ FROM TO]\n");
    return 2;
  }
  QTemporaryDir folder;
  QFile ini(folder.filePath("Tavrik.ini"));
  if (!folder.isValid() || !ini.open(QIODevice::WriteOnly)) return 1;
  ini.write(("[Ports]\nCOM9=" + args[2] + "\n").toUtf8());
  ini.close();
  qputenv("XDG_CONFIG_HOME", folder.filePath("config").toLocal8Bit());  // the user's settings stay out of it

  ScriptPlatform platform(folder.path(), args[1]);
  tavrik::Form1 form(platform);
  form.show();
  form.mnuFile(0)->trigger();
  const int seq = args.size() == 7 ? args[4].toInt() : 1;
  if (seq < 1 || seq > form.cbSeq()->count()) {
    std::fprintf(stderr, "tavrik-desktop-play: the file has no sequence %d\n", seq);
    return 1;
  }
  form.cbSeq()->setCurrentIndex(seq - 1);
  form.serial().txtssctime->setText(args[3]);
  form.serial().txtCom->setText("9");
  form.serial().txtBR->setText(baud);
  form.cmdAction(static_cast<int>(tavrik::Command::Connect))->click();
  if (!form.app().link().IsOpen()) {
    std::fprintf(stderr, "tavrik-desktop-play: cannot open %s\n", qPrintable(args[2]));
    return 1;
  }
  const int steps = form.app().store().Seqs[static_cast<std::size_t>(seq)].StepCount;
  form.app().document().SetCurStep(static_cast<int16_t>(args.size() == 7 ? args[5].toInt() : 1));
  form.playback().HScroll8->setValue(args.size() == 7 ? args[6].toInt() : steps);
  form.playback().ckExec->setChecked(true);
  // As for a person clicking "Play": the window has been laid out and drawn by then.
  QElapsedTimer idle;
  idle.start();
  while (idle.elapsed() < 300) QApplication::processEvents(QEventLoop::AllEvents, 50);
  form.cmdAction(static_cast<int>(tavrik::Command::Play))->click();
  form.cmdAction(static_cast<int>(tavrik::Command::Connect))->click();  // Disconnect: the switch-off
  return 0;
}
