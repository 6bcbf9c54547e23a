// A bare Qt window, the yardstick for the desktop program's start-up time
// (scripts/measure-startup.sh starts both and waits for their windows).

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Bare Qt window");
  window.resize(1026, 700);
  window.show();
  return QApplication::exec();
}
