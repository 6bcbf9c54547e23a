#pragma once
// A main window shown offscreen, its program folder a fresh temporary folder and its platform a
// double; the window's whole start-up has run.

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "app/form1.h"
#include "fake_platform.h"

namespace tavrik::test {

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    platform.programFolder = folder.path();
    form = std::make_unique<Form1>(platform);
    form->show();
  }

  // The window started afresh, the settings file holding `ini`.
  void RestartWith(const QByteArray& ini) {
    form.reset();
    QFile file(folder.filePath("Tavrik.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ini);
    file.close();
    form = std::make_unique<Form1>(platform);
    form->show();
  }

  QTemporaryDir folder;
  FakePlatform platform;
  std::unique_ptr<Form1> form;
};

}  // namespace tavrik::test
