// Tavrik Sequencer: poses, records and plays motion sequences for a four-legged robot.

#include <QApplication>

#include "app/form1.h"
#include "app/qt_platform.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tavrik Sequencer");
  tavrik::QtPlatform platform;
  tavrik::Form1 form(platform);
  form.app().OpenStartFile(QApplication::arguments());
  form.show();
  return QApplication::exec();
}
