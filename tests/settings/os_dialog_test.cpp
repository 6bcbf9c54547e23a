#include "settings/os_dialog.h"

#include <gtest/gtest.h>

#include "fake_platform.h"

namespace tavrik {
namespace {

TEST(OSDialogFilter, PipesAndColonsBecomeNulsFollowedByTwo) {
  const struct {
    const char* filter;
    QByteArray nul;
    QStringList names;
  } cases[] = {
      {"Sequence File(*.seq)|*.seq", QByteArray("Sequence File(*.seq)\0*.seq\0\0", 28),
       {"Sequence File(*.seq) (*.seq)"}},
      {"", QByteArray("\0\0", 2), {}},
      {"Text:*.txt|All (*.*)| *.*", QByteArray("Text\0*.txt\0All (*.*)\0 *.*\0\0", 27),
       {"Text (*.txt)", "All (*.*) (*.*)"}},
      {"Pictures|*.bmp;*.png", QByteArray("Pictures\0*.bmp;*.png\0\0", 22), {"Pictures (*.bmp *.png)"}},
      {"No pattern", QByteArray("No pattern\0\0", 12), {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NulSeparatedFilter(c.filter), c.nul) << c.filter;
    EXPECT_EQ(NameFilters(c.filter), c.names) << c.filter;
  }
}

TEST(OSDialogFlags, FollowTheArguments) {
  EXPECT_EQ(OpenDialogFlags(false, true, false, false), 0x80000 | 0x1000);
  EXPECT_EQ(OpenDialogFlags(true, false, true, true), 0x80000 | 0x200 | 0x1 | 0x4);
  EXPECT_EQ(OpenDialogFlags(false, false, false, false), 0x80000);
  EXPECT_EQ(SaveDialogFlags(true, 0), 0x2 | 0x4);
  EXPECT_EQ(SaveDialogFlags(false, 0), 0x4);
  EXPECT_EQ(SaveDialogFlags(false, 0x20 | 0x40 | 0x800), 0x4 | 0x800);  // no hook, no template
}

TEST(OSDialog, ShowOpenAsksThePlatformAndHandsBackThePath) {
  test::FakePlatform platform;
  OSDialog dialog(platform);
  platform.openResults = {{"/data/walk.seq"}};
  QString name = "start.seq";
  EXPECT_EQ(dialog.ShowOpen(name, {.title = "Load Seq File...", .filter = "Sequence File(*.seq)|*.seq",
                                  .initialFolder = "/prog", .fileMustExist = true, .flags = 0x2}),
            "/data/walk.seq");
  EXPECT_EQ(name, "/data/walk.seq");
  const FileDialogRequest& r = platform.openRequests.at(0);
  EXPECT_EQ(r.fileName, "start.seq");
  EXPECT_EQ(r.title, "Load Seq File...");
  EXPECT_EQ(r.initialFolder, "/prog");
  EXPECT_EQ(r.nameFilters, QStringList{"Sequence File(*.seq) (*.seq)"});
  EXPECT_EQ(r.filterIndex, 0);
  EXPECT_TRUE(r.fileMustExist);
  EXPECT_FALSE(r.overwritePrompt);  // the caller's flags do not reach an open dialog
  EXPECT_FALSE(r.multiSelect);

  // Cancel: empty, also in FileName.
  EXPECT_EQ(dialog.ShowOpen(name, {.title = "t"}), "");
  EXPECT_EQ(name, "");
}

TEST(OSDialog, AFilterNamesTheExtensionOfItsFirstPattern) {
  EXPECT_EQ(FilterSuffix("CSV table (*.csv)"), "csv");
  EXPECT_EQ(FilterSuffix("C header (*.h *.hpp)"), "h");
  EXPECT_EQ(FilterSuffix("All files (*)"), "");
}

TEST(OSDialog, SeveralOpenedFilesComeBackAsFolderAndNames) {
  EXPECT_EQ(OpenDialogResult({"/d/a.seq", "/d/b.seq"}), QString("/d") + QChar(0) + "a.seq" + QChar(0) + "b.seq");
  EXPECT_EQ(OpenDialogResult({"/d/a.seq"}), "/d/a.seq");
}

TEST(OSDialog, ShowSaveAsksBeforeOverwritingAndCancelGivesEmpty) {
  test::FakePlatform platform;
  OSDialog dialog(platform);
  platform.saveResults = {"/data/new.seq"};
  QString name = "old.seq";
  EXPECT_EQ(dialog.ShowSave(name, {.title = "Save As...", .filter = "Sequence File(*.seq)|*.seq", .initialFolder = "/prog",
                                  .defaultExt = "seq", .overwritePrompt = true}),
            "/data/new.seq");
  const FileDialogRequest& r = platform.saveRequests.at(0);
  EXPECT_EQ(r.fileName, "old.seq");
  EXPECT_TRUE(r.overwritePrompt);
  EXPECT_EQ(r.defaultSuffix, "seq");
  EXPECT_EQ(dialog.ShowSave(name, {.title = "Save As..."}), "");
  EXPECT_EQ(name, "");
  EXPECT_FALSE(platform.saveRequests.at(1).overwritePrompt);
}

}  // namespace
}  // namespace tavrik
