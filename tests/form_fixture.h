#pragma once
// A main window shown offscreen, its program folder a fresh temporary folder and its platform a
// double; the window's whole start-up has run.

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

  QTemporaryDir folder;
  FakePlatform platform;
  std::unique_ptr<Form1> form;
};

}  // namespace tavrik::test
