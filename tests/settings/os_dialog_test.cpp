/*
 * Checks the file dialogs against a fake platform that records each request and hands back
 * prepared paths. OSDialog turns its options and the filter text into a FileDialogRequest, passes
 * it on and writes the answer into the caller's name as well as returning it. Once the prepared
 * paths are used up the fake answers as a cancelled dialog does.
 */
#include "settings/os_dialog.h"

#include <gtest/gtest.h>

#include "fake_platform.h"

namespace tavrik {
namespace {

// A filter is pairs of text and pattern, split at '|' or ':'. The pattern is trimmed, its
// semicolons become spaces, and it is added in brackets unless the text already shows it. A text
// without a pattern gives no filter.
TEST(OSDialogFilter, PairsBecomePlatformNameFilters) {
  const struct {
    const char* filter;
    QStringList names;
  } cases[] = {
      {"Sequence File(*.seq)|*.seq", {"Sequence File(*.seq)"}},
      {"", {}},
      {"Text:*.txt|All (*.*)| *.*", {"Text (*.txt)", "All (*.*)"}},
      {"Pictures|*.bmp;*.png", {"Pictures (*.bmp *.png)"}},
      {"No pattern", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(NameFilters(c.filter), c.names) << c.filter;
}

// The name goes in as the suggested file and comes out as the chosen path, so a cancel also wipes
// the earlier choice.
TEST(OSDialog, ShowOpenAsksThePlatformAndHandsBackThePath) {
  test::FakePlatform platform;
  OSDialog dialog(platform);
  platform.openResults = {"/data/walk.seq"};
  QString name = "start.seq";
  EXPECT_EQ(dialog.ShowOpen(name, {.title = "Load Seq File...", .filter = "Sequence File(*.seq)|*.seq",
                                  .initialFolder = "/prog", .fileMustExist = true, .overwritePrompt = true}),
            "/data/walk.seq");
  EXPECT_EQ(name, "/data/walk.seq");
  const FileDialogRequest& r = platform.openRequests.at(0);
  EXPECT_EQ(r.fileName, "start.seq");
  EXPECT_EQ(r.title, "Load Seq File...");
  EXPECT_EQ(r.initialFolder, "/prog");
  EXPECT_EQ(r.nameFilters, QStringList{"Sequence File(*.seq)"});
  EXPECT_EQ(r.filterIndex, 0);
  EXPECT_TRUE(r.fileMustExist);
  EXPECT_FALSE(r.overwritePrompt);  // a save dialog's option

  // Cancel: empty, also in FileName.
  EXPECT_EQ(dialog.ShowOpen(name, {.title = "t"}), "");
  EXPECT_EQ(name, "");
}

// Just the first pattern counts, and a bare * names no extension, which gives an empty suffix.
TEST(OSDialog, AFilterNamesTheExtensionOfItsFirstPattern) {
  EXPECT_EQ(FilterSuffix("CSV table (*.csv)"), "csv");
  EXPECT_EQ(FilterSuffix("C header (*.h *.hpp)"), "h");
  EXPECT_EQ(FilterSuffix("All files (*)"), "");
}

TEST(OSDialog, ShowSaveAsksBeforeOverwritingAndCancelGivesEmpty) {
  test::FakePlatform platform;
  OSDialog dialog(platform);
  platform.saveResults = {"/data/new.seq"};
  QString name = "old.seq";
  EXPECT_EQ(dialog.ShowSave(name, {.title = "Save As...", .filter = "Sequence File(*.seq)|*.seq", .initialFolder = "/prog",
                                  .defaultExt = "seq", .fileMustExist = true, .overwritePrompt = true}),
            "/data/new.seq");
  const FileDialogRequest& r = platform.saveRequests.at(0);
  EXPECT_EQ(r.fileName, "old.seq");
  EXPECT_TRUE(r.overwritePrompt);
  EXPECT_FALSE(r.fileMustExist);  // an open dialog's option
  EXPECT_EQ(r.defaultSuffix, "seq");
  EXPECT_EQ(dialog.ShowSave(name, {.title = "Save As..."}), "");
  EXPECT_EQ(name, "");
  // Not asked for in the second call, so it stays off: the prompt is the caller's choice.
  EXPECT_FALSE(platform.saveRequests.at(1).overwritePrompt);
}

}  // namespace
}  // namespace tavrik
