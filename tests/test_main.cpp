#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/accessible_windows.h"

// Widget tests need an application object; without a display they run offscreen.
int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  // No test reads or writes the user's real settings.
  QTemporaryDir userConfig;
  qputenv("XDG_CONFIG_HOME", userConfig.path().toLocal8Bit());
  QApplication app(argc, argv);
  tavrik::ExposeWindowsToScreenReaders();  // as the program does
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
