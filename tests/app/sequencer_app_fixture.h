#pragma once
// The application controller with a fake view and platform, its program folder a fresh temporary
// folder and the user's configuration folder an isolated one.

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "app/sequencer_app.h"
#include "fake_platform.h"
#include "fake_view.h"
#include "isolated_user_config.h"
#include "store_setup.h"

namespace tavrik::test {

class SequencerAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    platform.programFolder = folder.path();
  }
  // The controller after its start-up, with the settings file holding `ini` (none when empty).
  SequencerApp& Started(const QByteArray& ini = {}) {
    if (!ini.isEmpty()) {
      QFile file(folder.filePath("Tavrik.ini"));
      EXPECT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(ini);
    }
    app = std::make_unique<SequencerApp>(platform);
    app->SetView(&view);
    app->Start();
    app->ClaimRecovery();
    return *app;
  }
  void UseStore(SeqStore store) {
    test::SetUpStore(app->document(), [&](SeqStore& s) { s = std::move(store); });
    app->FillSeqCombo();
  }

  IsolatedUserConfig userConfig;
  QTemporaryDir folder;
  FakePlatform platform;
  FakeView view;
  std::unique_ptr<SequencerApp> app;
};

}  // namespace tavrik::test
