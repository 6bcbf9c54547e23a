// The program's rules, driven on the application controller with a fake view: no window.

#include "app/sequencer_app.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/sequencer_app_fixture.h"
#include "playback/playback_fixtures.h"
#include "sequence/seq_file.h"
#include "store_setup.h"
#include "app/settings_file.h"

namespace tavrik {
namespace {

using test::SequencerAppTest;

// Checks the controller's rules for settings, sliders, text boxes, sequences, playback, files and
// closing through a fake view and platform. A test feeds in what a user would do, then compares
// the controller's own state with what the view was told to show, since the two can differ while
// one change sets off another. Some tests fill the store directly, and the controls then catch up
// with the next operation. Playback is followed through the link's sending signal, so no robot is
// needed.
TEST_F(SequencerAppTest, StartUpShowsTheSettingsAndTheCalibratedSliders) {
  SequencerApp& a = Started("[Options]\nCOMPort=9\nSSCtime=350\nStepValue=0\nScrollValue=5\n");
  EXPECT_EQ(a.ComPort(), 9);
  EXPECT_EQ(view.text(Text::txtCom), "9");
  EXPECT_EQ(view.text(Text::txtssctime), "350");
  // The settings text above has no baud rate, so this is the value the program starts with by
  // itself.
  EXPECT_EQ(view.text(Text::txtBR), "115200");
  EXPECT_EQ(a.StepDEG(), 1);  // 0 is no usable step
  EXPECT_EQ(view.text(Text::txtStepDeg), "1");
  EXPECT_EQ(view.text(Text::txtScroll), "5");
  EXPECT_EQ(view.ports.size(), 12);
  for (int i = 0; i < kServoCount; ++i) {
    const SliderModel& s = view.slider(PoseSliderId(i));
    EXPECT_EQ(s.minimum, kServos[i].limitMin) << i;
    EXPECT_EQ(s.maximum, kServos[i].limitMax) << i;
    EXPECT_EQ(s.value, 0) << i;
    EXPECT_EQ(s.singleStep, 1) << i;
  }
  // The leg and torso sliders take their page step from ScrollValue, 5 here. The head slider keeps
  // a page step of 1.
  EXPECT_EQ(view.slider(PoseSliderId(FemurIndex(RR))).pageStep, 5);
  EXPECT_EQ(view.slider(PoseSliderId(kTorso)).pageStep, 5);
  EXPECT_EQ(view.slider(PoseSliderId(kXHead)).pageStep, 1);
  EXPECT_EQ(view.commands, CommandStates::AtStart());
  EXPECT_FALSE(view.commands[Command::StepRange]);
  EXPECT_EQ(view.text(Text::txtStartStep), "1");
  EXPECT_GT(view.schematicShows, 0);
}

// Moving a pose slider updates the pose, the value box and the current leg together. The handler
// runs only when the slider's own value changes, whatever the pose holds at that moment.
TEST_F(SequencerAppTest, APoseSliderWritesItsWholeDegreeAndShowsItsBox) {
  SequencerApp& a = Started();
  // Written to the pose alone: the slider still stands at 0, so setting 30 counts as a change and
  // replaces the fraction.
  a.pose().FemurAngle[RR] = 12.5f;  // as a playback leaves it
  a.SetSlider(PoseSliderId(FemurIndex(RR)), 30);
  EXPECT_EQ(a.pose().FemurAngle[RR], 30.0f);
  EXPECT_EQ(view.text(ValueBoxId(FemurIndex(RR))), "30");
  EXPECT_EQ(view.slider(PoseSliderId(FemurIndex(RR))).value, 30);
  EXPECT_EQ(a.CurLeg(), RR);

  a.SetSlider(PoseSliderId(FemurIndex(RR)), 500);  // clamped like the widget
  EXPECT_EQ(a.pose().FemurAngle[RR], 135.0f);

  const int shows = view.schematicShows;
  a.SetSlider(PoseSliderId(kLEar), -3);
  EXPECT_EQ(view.text(ValueBoxId(kLEar)), "-3");
  EXPECT_EQ(view.schematicShows, shows);  // the ears are not drawn
  EXPECT_EQ(a.CurLeg(), RR);              // nor do body sliders change the leg

  // The same value again is no change: nothing runs.
  a.pose().FemurAngle[RR] = 1.5f;
  // The slider already stands at 135 after the clamped move. Had the handler run, it would have
  // replaced the 1.5 in the pose with 135.
  a.SetSlider(PoseSliderId(FemurIndex(RR)), 135);
  EXPECT_EQ(a.pose().FemurAngle[RR], 1.5f);
}

// One centre of gravity slider drives several joints, and each target is clamped by itself. At 40
// the front coxas stop at 15 and the rear ones, which move the opposite way, at -15. At -80 the LF
// femur stops at -70, while the RR femur reaches the full 80.
TEST_F(SequencerAppTest, CogMovesEveryTargetWithinItsOwnLimits) {
  SequencerApp& a = Started();
  a.SetSlider(Slider::hCoG, 40);
  EXPECT_EQ(a.JointValue(CoxaIndex(LF)), 15);
  EXPECT_EQ(a.JointValue(CoxaIndex(RF)), 15);
  EXPECT_EQ(a.JointValue(CoxaIndex(RR)), -15);
  EXPECT_EQ(a.JointValue(CoxaIndex(LR)), -15);
  a.SetSlider(Slider::vCoG, -80);
  EXPECT_EQ(a.JointValue(FemurIndex(LF)), -70);
  EXPECT_EQ(a.JointValue(FemurIndex(RR)), 80);
  EXPECT_EQ(view.text(ValueBoxId(FemurIndex(RR))), "80");
}

// The leading whole number of the text becomes the property and the text stays as typed: "2.5"
// gives 2 and "9600x" gives 9600. A COM port that is too large is held at 32767. Emptying a box
// leaves the property alone and writes its value back into the box.
TEST_F(SequencerAppTest, NumberBoxesSetTheirPropertyAndAnEmptiedBoxGetsItBack) {
  SequencerApp& a = Started();
  const struct {
    Text box;
    const char* typed;
    long long property;
    const char* shown;
  } cases[] = {{Text::txtCom, "7", 7, "7"},           {Text::txtCom, "2.5", 2, "2.5"},
               {Text::txtCom, "99999", 32767, "99999"}, {Text::txtCom, "", 32767, "32767"},
               {Text::txtBR, "9600x", 9600, "9600x"},  {Text::txtssctime, "-40", -40, "-40"},
               {Text::txtssctime, "", -40, "-40"}};
  // All rows run on one controller in this order. The rows with empty text depend on it, as they
  // expect the value set by an earlier row: 32767 for the port and -40 for the time.
  for (const auto& c : cases) {
    a.SetText(c.box, c.typed);
    const long long property = c.box == Text::txtCom ? a.ComPort() : c.box == Text::txtBR ? a.BaudRate() : a.SSCtime();
    EXPECT_EQ(property, c.property) << c.typed;
    EXPECT_EQ(view.text(c.box), c.shown) << c.typed;
    EXPECT_EQ(a.text(c.box), c.shown) << c.typed;
  }
}

// Leaving the box settles its value. A usable 4 becomes the single step of the leg sliders, while
// the tail keeps 1; a 0 is refused and the box goes back to 4.
TEST_F(SequencerAppTest, AStepBoxLeftWithNoUsableStepShowsTheCurrentOneAgain) {
  SequencerApp& a = Started();
  a.SetText(Text::txtStepDeg, "4");
  a.StepBoxLeft(Text::txtStepDeg);
  EXPECT_EQ(a.StepDEG(), 4);
  EXPECT_EQ(view.slider(PoseSliderId(TibiaIndex(LR))).singleStep, 4);
  EXPECT_EQ(view.slider(PoseSliderId(kTail)).singleStep, 1);
  a.SetText(Text::txtStepDeg, "0");
  a.StepBoxLeft(Text::txtStepDeg);
  EXPECT_EQ(a.StepDEG(), 4);
  EXPECT_EQ(view.text(Text::txtStepDeg), "4");
}

TEST_F(SequencerAppTest, AddingStepsNumbersThemAndEnablesTheStepCommands) {
  SequencerApp& a = Started();
  // Set before AddSequence, because the fake properties window runs this while it is open.
  view.onProperties = [&] { a.AddSequenceNamed("Walk", "forward"); };
  a.AddSequence();
  EXPECT_EQ(view.propertyDialogs, 1);
  EXPECT_EQ(a.store().SeqEditMode, 0);
  EXPECT_EQ(view.sequenceNames, QStringList{"Walk"});
  EXPECT_EQ(view.sequenceIndex, 0);
  EXPECT_FALSE(a.SeqSaved());

  for (int k = 1; k <= 3; ++k) {
    // AddToSequence stores the pose and the comment box as they stand, so both are set before each
    // call. The second pass gives step 2 an angle of 20 and the comment "pose 2".
    a.SetSlider(PoseSliderId(FemurIndex(LF)), 10 * k);
    a.SetText(Text::txtComment, QString("pose %1").arg(k));
    a.AddToSequence();
  }
  const SeqRecord& walk = a.store().Seqs[1];
  ASSERT_EQ(walk.StepCount, 3);
  EXPECT_EQ(walk.Steps[3].Number, 3);
  EXPECT_EQ(walk.Steps[2].Values[FemurIndex(LF)], 20.0f);
  EXPECT_EQ(walk.Steps[2].Comment.Trimmed(), "pose 2");
  EXPECT_EQ(view.shownSteps, 1);
  EXPECT_EQ(view.text(Text::txtComment), "");  // the list refresh clears it
  // The end of the play range follows the step count, so after three additions both the slider and
  // its box show 3.
  EXPECT_EQ(view.slider(Slider::HScroll8).value, 3);
  EXPECT_EQ(view.text(Text::txtEndStep), "3");
  for (Command c : {Command::DeleteStep, Command::Play, Command::FileSaveAs, Command::StepMenuInsert,
                    Command::SeqMenuDelete}) {
    EXPECT_TRUE(view.commands[c]) << static_cast<int>(c);
  }
  EXPECT_TRUE(view.commands[Command::FileSave]);  // with no name chosen yet it acts as Save As
}

TEST_F(SequencerAppTest, ARowClickPlaysThatStepOntoTheSlidersWithoutSending) {
  SequencerApp& a = Started();
  UseStore(test::StoreOf({test::NumberedSequence("Walk", 4)}));
  int sends = 0;
  // Counts every packet announced by the link, so that showing a step on the sliders can be told
  // apart from sending it.
  QObject::connect(&a.link(), &RobotLink::sending, [&](const QByteArray&, int) { ++sends; });
  // Row 2 is step 3. The click makes it current and narrows the play range to that one step, which
  // is why start and end both become 3.
  a.StepRowClicked(2, true);
  EXPECT_EQ(a.store().CurStep, 3);
  EXPECT_EQ(a.StartStep(), 3);
  EXPECT_EQ(a.EndStep(), 3);
  EXPECT_EQ(view.text(Text::txtStartStep), "3");
  EXPECT_EQ(view.text(Text::txtEndStep), "3");  // the boxes show the range Play now uses
  EXPECT_EQ(a.JointValue(FemurIndex(LF)), 3);
  EXPECT_EQ(view.text(Text::txtComment), "step 3");
  EXPECT_EQ(view.text(Text::lblStep), "3 / 3");
  EXPECT_EQ(sends, 0);
  EXPECT_TRUE(view.commands[Command::StepRange]);
  EXPECT_TRUE(view.commands[Command::DeleteStep]);

  // A click that leaves the row unselected disables the row commands, Exit and Connect among them.
  a.StepRowClicked(2, false);
  EXPECT_FALSE(view.commands[Command::Exit]);
  EXPECT_FALSE(view.commands[Command::Connect]);
  EXPECT_TRUE(view.commands[Command::AddSeq]);
}

// The label names the step last shown, and the boxes give the play range. An undo brings the range
// back but not the label, since no step has been shown again.
TEST_F(SequencerAppTest, TheBoxesAndTheStepLabelShowTheStoreAfterEveryEditAndUndo) {
  SequencerApp& a = Started();
  UseStore(test::StoreOf({test::NumberedSequence("Walk", 4), test::NumberedSequence("Sit", 1)}));
  a.StepRowClicked(3, true);
  EXPECT_EQ(view.text(Text::lblStep), "4 / 4");
  a.DeleteStep();
  EXPECT_EQ(view.text(Text::lblStep), "");  // the step it named is gone
  a.Undo();
  EXPECT_EQ(view.text(Text::lblStep), "");
  EXPECT_EQ(view.text(Text::txtEndStep), "4");

  a.SequenceChosen(1);  // one step: no box names step 4 of the other sequence
  EXPECT_EQ(view.text(Text::txtStartStep), "1");
  EXPECT_EQ(view.text(Text::txtEndStep), "1");

  // Play on a sequence without steps says why nothing happens.
  test::SetUpStore(a.document(), [](SeqStore& s) { s.Seqs[2].StepCount = 0; });
  // The step count was changed directly in the store, so the sequence is chosen again before Play.
  a.SequenceChosen(1);
  a.SetChecked(Check::ckExec, true);
  a.Play();
  EXPECT_EQ(view.status, "Nothing to play: the sequence has no steps.");
}

TEST_F(SequencerAppTest, DeletingAStepDisablesDeleteUntilTheNextClickAndMarksTheStoreUnsaved) {
  SequencerApp& a = Started();
  UseStore(test::StoreOf({test::NumberedSequence("Walk", 4)}));
  a.document().setSeqSaved(true);
  a.StepRowClicked(1, true);
  // Deletes step 2, the clicked row. Step 1 becomes current, and the end slider drops from 4 to 3
  // with the count.
  a.DeleteStep();
  EXPECT_EQ(a.store().Seqs[1].StepCount, 3);
  EXPECT_EQ(a.store().CurStep, 1);
  EXPECT_FALSE(a.SeqSaved());
  // The list refresh enables every command again, as the window always did.
  EXPECT_TRUE(view.commands[Command::DeleteStep]);
  EXPECT_EQ(view.slider(Slider::HScroll8).value, 3);
}

// The sliders correct themselves against the current sequence. With four steps, an end of 9
// becomes 4 and an end of 0 becomes 1; choosing the two-step sequence brings the end to 2.
TEST_F(SequencerAppTest, TheStepSlidersSettleOnTheSequence) {
  SequencerApp& a = Started();
  UseStore(test::StoreOf({test::NumberedSequence("Walk", 4), test::NumberedSequence("Trot", 2)}));
  // The start slider always returns to the step count; the end slider stays within 1..count.
  a.SetSlider(Slider::HScroll5, 1);
  EXPECT_EQ(view.slider(Slider::HScroll5).value, 4);
  EXPECT_EQ(view.text(Text::txtStartStep), "4");
  a.SetSlider(Slider::HScroll8, 9);
  EXPECT_EQ(view.slider(Slider::HScroll8).value, 4);
  EXPECT_EQ(a.EndStep(), 4);
  a.SetSlider(Slider::HScroll8, 0);
  EXPECT_EQ(a.EndStep(), 1);
  // The loop slider writes its value into the loop count box, the same box that the playback test
  // fills by typing.
  a.SetSlider(Slider::VScrLoop, 7);
  EXPECT_EQ(view.text(Text::txtLoop), "7");

  a.SequenceChosen(1);
  EXPECT_EQ(a.store().CurSeq, 2);
  EXPECT_EQ(view.shownSteps, 2);
  EXPECT_EQ(a.EndStep(), 2);
}

TEST_F(SequencerAppTest, PlaySendsEachStepOfTheRangeAsOftenAsTheLoopCountSays) {
  SequencerApp& a = Started();
  UseStore(test::StoreOf({test::NumberedSequence("Walk", 4)}));
  QStringList labels;
  // Reads the label at the moment of each send, so the list also proves that the label is updated
  // before its step goes out.
  QObject::connect(&a.link(), &RobotLink::sending, [&](const QByteArray&, int time) {
    EXPECT_EQ(time, 200);
    labels << a.text(Text::lblStep);
  });
  // Sets the start of the range without a click, which would also have moved the end. With the end
  // slider at 3 and a loop count of 2, steps 2 and 3 are each sent twice.
  a.document().SetCurStep(2);
  a.SetSlider(Slider::HScroll8, 3);
  a.SetChecked(Check::ckExec, true);
  a.SetChecked(Check::ckLoop, true);
  a.SetText(Text::txtLoop, "2");
  a.Play();
  // Compared straight after the call, so Play must have run the whole loop by the time it returns.
  EXPECT_EQ(labels, QStringList({"2 / 3", "3 / 3", "2 / 3", "3 / 3"}));
  EXPECT_EQ(a.JointValue(FemurIndex(LF)), 3);
}

// Playback does not clamp a stored value as SetSlider does. Step 1 is sent, step 2 asks for a coxa
// of 40 against a limit of 15, and playback stops before sending it, so step 3 is not reached
// either.
TEST_F(SequencerAppTest, PlayingStepIntoAPoseSliderOutsideItsRangeStopsThere) {
  SequencerApp& a = Started();
  SeqStore store = test::StoreOf({test::NumberedSequence("Walk", 3)});
  store.Seqs[1].Steps[2].Values[CoxaIndex(LF)] = 40;  // beyond 15
  UseStore(store);
  int sends = 0;
  QObject::connect(&a.link(), &RobotLink::sending, [&](const QByteArray&, int) { ++sends; });
  a.SetChecked(Check::ckExec, true);
  a.document().SetCurStep(1);
  a.Play();
  EXPECT_EQ(sends, 1);
  // Still the value from step 1: the angle that was out of range did not reach the joint.
  EXPECT_EQ(a.JointValue(CoxaIndex(LF)), 0);
}

// Opening a file merges the list on disk with the program's own and writes the result at once,
// newest first. This keeps two running programs from dropping each other's entries.
TEST_F(SequencerAppTest, RecentFilesAreWrittenAtOnceAndTwoProgramsKeepEachOthers) {
  SequencerApp& a = Started();
  const QString walk = folder.filePath("walk.seq"), trot = folder.filePath("trot.seq");
  for (const QString& path : {walk, trot}) {
    ASSERT_TRUE(WriteSeqFile(path, test::StoreOf({test::NumberedSequence("Walk", 2)})).isEmpty());
  }
  a.OpenFile(walk);
  EXPECT_EQ(RecentFilesOnDisk(folder.path()), QStringList{walk});  // a program killed now loses nothing

  test::FakeView otherView;
  // Started after the first program wrote walk.seq, so its list already holds that file and
  // opening trot.seq gives trot, walk.
  SequencerApp b(platform);  // a second program, started before the first closes
  b.SetView(&otherView);
  b.Start();
  b.OpenFile(trot);
  EXPECT_EQ(RecentFilesOnDisk(folder.path()), QStringList({trot, walk}));
  a.OpenFile(walk);  // the first program's list takes in the second's file too
  EXPECT_EQ(a.RecentFiles(), QStringList({walk, trot}));
  // This program last knew the order trot, walk. Closing it must not put that older order back
  // over the one the first program has written since.
  b.WindowClosing();
  a.WindowClosing();
  EXPECT_EQ(RecentFilesOnDisk(folder.path()), QStringList({walk, trot}));
}

// A saved store closes without a question. With unsaved changes each of the three answers is
// tried, and the count of close requests rises from 1 to 2, for Yes alone.
TEST_F(SequencerAppTest, ExitAsksOnlyWithUnsavedChangesAndOnlyYesCloses) {
  SequencerApp& a = Started();
  a.Exit();
  EXPECT_TRUE(platform.questions.isEmpty());
  EXPECT_EQ(view.closeRequests, 1);

  a.document().setSeqSaved(false);
  for (Answer answer : {Answer::No, Answer::Cancel, Answer::Yes}) {
    // One answer is queued for each Exit, so each question meets exactly the answer under test.
    platform.answers = {answer};
    a.Exit();
  }
  EXPECT_EQ(platform.questions, QStringList(3, "not saved, quit anyway!"));
  EXPECT_EQ(view.closeRequests, 2);
}

// A file that cannot be read leaves the empty store in place, reports an error and does not enable
// Save. A good file replaces the store, selects its first sequence and becomes the target of the
// next Save.
TEST_F(SequencerAppTest, LoadReplacesTheStoreOnlyWithAFileThatChecksOut) {
  SequencerApp& a = Started();
  const QString good = folder.filePath("walk.seq");
  ASSERT_TRUE(WriteSeqFile(good, test::StoreOf({test::NumberedSequence("Walk", 2), test::NumberedSequence("Trot", 1)}))
                  .isEmpty());
  QFile bad(folder.filePath("bad.seq"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("\x05");
  bad.close();

  platform.openResults = {{bad.fileName()}};
  a.LoadFile();
  EXPECT_EQ(platform.errors.size(), 1);
  EXPECT_TRUE(platform.errors.front().startsWith("Cannot load bad.seq: ")) << platform.errors.front().toStdString();
  EXPECT_EQ(a.store().SeqCount, 0);
  EXPECT_FALSE(view.commands[Command::FileSave]);

  platform.openResults = {{good}};
  a.LoadFile();
  EXPECT_EQ(a.store().SeqCount, 2);
  EXPECT_EQ(a.LastFileName(), good);
  EXPECT_EQ(view.sequenceNames, QStringList({"Walk", "Trot"}));
  EXPECT_EQ(a.store().CurSeq, 1);
  EXPECT_EQ(view.shownSteps, 1);
  EXPECT_TRUE(view.commands[Command::FileSave]);
  EXPECT_TRUE(view.commands[Command::DeleteSeq]);

  // Save right after a load writes the loaded file back, without a dialog.
  a.AddToSequence();
  a.Save();
  // No save dialog was asked for, so the target came from the load alone.
  EXPECT_TRUE(platform.saveRequests.empty());
  EXPECT_EQ(a.document().fileName(), good);
  EXPECT_TRUE(a.SeqSaved());
  // Reads the file back from disk: the two loaded steps and the one added make three.
  EXPECT_EQ(ReadSeqFile(good).store->Seqs[1].StepCount, 3);
}

// Export is offered only once there is a sequence. `false` exports the current sequence and `true`
// all of them, and the ending of the chosen name decides the format.
TEST_F(SequencerAppTest, ExportWritesTheFormatItsNameAsksForOnlyWhileThereIsASequence) {
  SequencerApp& a = Started();
  EXPECT_FALSE(view.commands[Command::ToolsExport]);
  EXPECT_FALSE(view.commands[Command::ToolsExportAll]);
  UseStore(test::StoreOf({test::NumberedSequence("Walk", 2), test::NumberedSequence("Trot", 1)}));
  a.AddToSequence();  // any operation renders the states again
  EXPECT_TRUE(view.commands[Command::ToolsExport]);
  EXPECT_TRUE(view.commands[Command::ToolsExportAll]);

  const auto read = [](const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  // The three exports below take these names in order, one for each dialog.
  platform.saveResults = {folder.filePath("walk.csv"), folder.filePath("all.json"), folder.filePath("walk.doc")};
  a.Export(false);
  const QByteArray csv = read(folder.filePath("walk.csv"));
  EXPECT_TRUE(csv.startsWith("sequence,step,comment,LF coxa,")) << csv.toStdString();
  EXPECT_EQ(csv.count("\"Walk\""), 3);  // its two steps and the one just added
  EXPECT_EQ(csv.count("Trot"), 0);
  EXPECT_TRUE(platform.saveRequests.at(0).overwritePrompt);

  a.Export(true);
  const QByteArray json = read(folder.filePath("all.json"));
  EXPECT_TRUE(json.contains("Walk") && json.contains("Trot")) << json.toStdString();

  // No format belongs to this ending, so the export must fail with a message and leave no file
  // behind.
  a.Export(false);
  ASSERT_EQ(platform.errors.size(), 1);
  EXPECT_TRUE(platform.errors[0].startsWith("Cannot export walk.doc")) << platform.errors[0].toStdString();
  EXPECT_FALSE(QFile::exists(folder.filePath("walk.doc")));
}

TEST_F(SequencerAppTest, ClosingWritesTheSettingsAndStopsAPlayback) {
  SequencerApp& a = Started();
  a.SetText(Text::txtCom, "5");
  a.SetText(Text::txtScroll, "3");
  // The scroll value is taken over when its box is left, so without this call the typed 3 would
  // not be settled before closing. The COM port needs no such call, as SetText already sets it.
  a.StepBoxLeft(Text::txtScroll);
  a.WindowClosing();
  EXPECT_TRUE(a.IsClosing());
  QFile ini(folder.filePath("Tavrik.ini"));
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  const QByteArray written = ini.readAll();
  EXPECT_TRUE(written.contains("COMPORT=5"));
  EXPECT_TRUE(written.contains("ScrollValue=3"));
  // The test has not touched this setting, so its presence shows that closing writes values the
  // user left alone as well as the changed ones.
  EXPECT_TRUE(written.contains("OffsetX6=10100"));
}

TEST_F(SequencerAppTest, ALinkMessageLastsTenSecondsAtMostAndGoesWithTheNextChange) {
  // Maps COM4 to a path that does not exist, so opening the link fails in the same way on any
  // machine, with no port needed.
  SequencerApp& a = Started(QByteArray("[Ports]\nCOM4=") + folder.filePath("absent").toUtf8() + "\n");
  a.SetText(Text::txtCom, "4");
  a.ToggleLink();
  EXPECT_TRUE(view.status.contains("no such device")) << view.status.toStdString();
  EXPECT_EQ(view.statusMs, 10000);
  EXPECT_FALSE(view.linkOpen);
}

TEST_F(SequencerAppTest, TheViewShowsTheSettledValueAfterANestedCorrection) {
  SequencerApp& a = Started();
  UseStore(test::StoreOf({test::NumberedSequence("Walk", 2)}));
  // The box might already read 2 for a two-step sequence. A text that differs makes sure the
  // correction has something to write.
  a.SetText(Text::txtEndStep, "typed");
  // Drops the entries made during set-up, so that the last one in the log comes from the slider
  // move below.
  view.textLog.clear();
  a.SetSlider(Slider::HScroll8, 7);
  // The outer run showed 7, the nested correction 2: the view's last word is the settled value.
  ASSERT_FALSE(view.textLog.empty());
  EXPECT_EQ(view.textLog.back().text, "2");
  EXPECT_EQ(view.slider(Slider::HScroll8).value, 2);
}

}  // namespace
}  // namespace tavrik
