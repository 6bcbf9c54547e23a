// Tavrik Sequencer: poses, records and plays motion sequences for a four-legged robot.

#include <QApplication>
#include <csignal>

#include "app/form1.h"
#include "app/qt_platform.h"
#include "common/font_warmup.h"

int main(int argc, char** argv) {
  tavrik::FontWarmup fonts;
  // A file-size limit then fails a save, which says so, instead of killing the program.
  std::signal(SIGXFSZ, SIG_IGN);
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tavrik Sequencer");
  tavrik::QtPlatform platform;
  fonts.Join();
  tavrik::Form1 form(platform);
  form.app().OpenStartFile(QApplication::arguments());
  form.show();
  return QApplication::exec();
}
