// The File menu's Load, Save and Save As of the sequence panel.

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>

#include "app/form1.h"
#include "sequence/seq_file.h"
#include "sequence/sequence_panel.h"
#include "settings/os_dialog.h"

namespace tavrik {

namespace {
const QString kSeqFilter = QStringLiteral("Sequence File(*.seq)|*.seq");

// Error messages show the name without its folder.
QString Label(const QString& fileName) { return QFileInfo(fileName).fileName(); }
}  // namespace

// Entries are 0 Load, 1 Save and 2 Save As. The saved mark is set only after a write that
// succeeded, and SaveAs sets it itself.
void SequencePanel::mnuFile_Click(int Index) {
  switch (Index) {
    case 0:
      Load();
      break;
    case 1:
      // Right after a Load, "Save" is enabled before any name was chosen: ask for one.
      if (saveFileName_.isEmpty()) {
        SaveAs();
      } else if (Save(saveFileName_)) {
        form_.setSeqSaved(true);
      }
      break;
    case 2:
      SaveAs();
      break;
    default:
      break;
  }
}

// The dialog object is kept between uses, so Load and SaveAs share one until a cancel drops it.
OSDialog& SequencePanel::Dialog() {
  if (!dialog_) dialog_ = std::make_unique<OSDialog>(form_.platform());
  return *dialog_;
}

void SequencePanel::Load() {
  QString fileName = form_.LastFileName();
  // fileName goes in as the last used name and comes back as the choice; empty means there is
  // nothing to load.
  Dialog().ShowOpen(fileName, "Load Seq File...", kSeqFilter, form_.platform().ProgramFolder(), QString(), &form_,
                    false, 0, QString(), true, false, false, 1, 0);
  form_.setLastFileName(fileName);
  if (fileName.isEmpty()) {
    dialog_.reset();
    return;
  }
  LoadFile(fileName);
}

void SequencePanel::LoadFile(const QString& fileName) {
  // Set again here because LoadFile can also be called without Load before it.
  form_.setLastFileName(fileName);
  // The file is read into a separate store first, so a failed read leaves the sequences in memory
  // untouched.
  SeqFileRead read = ReadSeqFile(fileName);
  if (!read.store) {
    form_.platform().ShowError(&form_, QStringLiteral("Cannot load %1: %2").arg(Label(fileName), read.error));
    return;
  }
  SeqStore& store = form_.store();
  // Seqs and SeqCount must be replaced together, since positions up to the count are used as
  // indexes.
  store.Seqs = std::move(read.store->Seqs);
  store.SeqCount = read.store->SeqCount;
  if (store.SeqCount != 0) form_.cmdAction(Form1::kDeleteSeq)->setEnabled(true);
  form_.mnuFile(1)->setEnabled(true);
  form_.mnuFile(2)->setEnabled(true);
  SetSequenceMenu(true);
  form_.FillSeqCombo(*form_.cbSeq());
  // The combo counts from 0 and reports -1 for no selection, which gives CurSeq 0, none. This must
  // precede RefreshStepList, which reads CurSeq.
  store.CurSeq = static_cast<int16_t>(form_.cbSeq()->currentIndex() + 1);
  RefreshStepList();
  // Extra bytes are reported but do not undo the load, which is complete by now.
  if (read.ignoredBytes > 0) {
    form_.platform().ShowError(&form_, QStringLiteral("%1 loaded; %2 bytes after the sequence data were ignored.")
                                           .arg(Label(fileName))
                                           .arg(read.ignoredBytes));
  }
}

void SequencePanel::SaveAs() {
  // A failed save keeps the name of the last good one, so the next dialog starts from there.
  const QString previous = saveFileName_;
  // The dialog writes its result straight into saveFileName_, which is why the old name was copied
  // first.
  Dialog().ShowSave(saveFileName_, "Save As...", kSeqFilter, form_.platform().ProgramFolder(), QString(), &form_,
                    QString(), true, 1, 0);
  if (saveFileName_.isEmpty()) {
    dialog_.reset();
    return;
  }
  if (Save(saveFileName_)) {
    form_.setSeqSaved(true);
    form_.mnuFile(1)->setEnabled(true);
  } else {
    saveFileName_ = previous;
  }
}

bool SequencePanel::Save(const QString& fileName) {
  // WriteSeqFile returns the reason for a failure, or an empty text on success. Marking the store
  // as saved is left to the caller.
  const QString reason = WriteSeqFile(fileName, form_.store());
  if (reason.isEmpty()) return true;
  form_.platform().ShowError(&form_, QStringLiteral("Cannot save %1: %2").arg(Label(fileName), reason));
  return false;
}

}  // namespace tavrik
