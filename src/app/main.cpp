// Tavrik Sequencer: poses, records and plays motion sequences for a four-legged robot.

#include <QApplication>
#include <QFileInfo>
#include <csignal>
#include <iostream>

#include "app/form1.h"
#include "app/qt_platform.h"
#include "common/accessible_windows.h"
#include "common/after_first_expose.h"
#include "common/deferred_icon_style.h"
#include "common/printable.h"
#include "common/program_info.h"
#include "common/startup_warmup.h"

int main(int argc, char** argv) {
  // Answered before Qt starts, so they work without a display.
  QStringList words;
  for (int i = 1; i < argc; ++i) words << QString::fromLocal8Bit(argv[i]);
  switch (tavrik::FindInfoRequest(words)) {
    case tavrik::InfoRequest::Help:
      std::cout << tavrik::DesktopHelpText().toStdString();
      return 0;
    case tavrik::InfoRequest::Version:
      std::cout << tavrik::VersionText("tavrik-sequencer").toStdString() << '\n';
      return 0;
    case tavrik::InfoRequest::None:
      break;
  }
  tavrik::StartupWarmup warmup;
  // A file-size limit then fails a save, which says so, instead of killing the program.
  std::signal(SIGXFSZ, SIG_IGN);
  QApplication app(argc, argv);
  QApplication::setStyle(new tavrik::DeferredIconStyle);  // before any widget asks for its style
  tavrik::ExposeWindowsToScreenReaders();
  QApplication::setApplicationName("Tavrik Sequencer");
  QGuiApplication::setDesktopFileName("org.tavrik.Sequencer");
  const tavrik::DesktopArguments arguments = tavrik::ParseDesktopArguments(QApplication::arguments().mid(1));
  if (!arguments.error.isEmpty()) {
    std::cerr << tavrik::PrintableLine(arguments.error.toStdString()) << '\n';
    return 2;
  }
  tavrik::QtPlatform platform;
  warmup.Join();
  tavrik::Form1 form(platform);
  form.show();
  // What start-up may ask or report (work to recover, a file that cannot be read) comes over the
  // window, once it is up.
  tavrik::AfterFirstExpose(&form, [&form, file = arguments.file] {
    form.app().ClaimRecovery();
    if (!file.isEmpty()) form.app().OpenFile(QFileInfo(file).absoluteFilePath());
  });
  return QApplication::exec();
}
