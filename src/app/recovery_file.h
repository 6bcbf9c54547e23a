#pragma once
// The crash-recovery file of one running program: "recovery-N.seq" in the user's state folder,
// guarded by "recovery-N.lock" for as long as the program runs. A file whose lock nobody holds was
// left by a program that did not end cleanly; a live program's file is never taken. The folder is
// kept private (0700); a slot is only ever replaced by a new file, never written through, and
// anything in it but a regular file of its own is set aside unread.

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>

#include "sequence/seq_file.h"

class QLockFile;

namespace tavrik {

// $XDG_STATE_HOME/tavrik-sequencer, or ~/.local/state/tavrik-sequencer.
QString DefaultStateFolder();

class RecoveryFile {
 public:
  RecoveryFile();
  ~RecoveryFile();
  RecoveryFile(const RecoveryFile&) = delete;
  RecoveryFile& operator=(const RecoveryFile&) = delete;

  // Takes a slot in `folder` (made private when missing). When a program that did not end cleanly left a
  // file, that slot is taken and its time returned: the file is this program's now. False when
  // no slot could be taken; recovery is then off.
  bool Claim(const QString& folder);
  std::optional<QDateTime> Left() const { return left_; }
  // The file the left work belonged to (as its program named it), empty for a new one.
  QString LeftFor() const { return leftFor_; }

  bool active() const { return lock_ != nullptr; }
  QString path() const { return path_; }
  // Writes the store in one step (a new file, then renamed onto the slot), and beside it the name
  // of the file it belongs to (empty: a new one); the reason of a failure or empty.
  QString Write(const SeqStore& store, const QString& belongsTo = {});
  // Reads the file left in the slot. It is moved aside while it is read, so a file that brings the
  // program down is not offered again; one that cannot be read stays aside (the error says where)
  // and the slot is free for this program's own work.
  SeqFileRead Read();
  void Remove();
  // Removes the file and gives the slot up.
  void Release();

 private:
  bool TryLock(const QString& folder, int slot);
  void TakeSlot();
  // Moves what is in the slot to a new name beside it; that name, or empty on failure.
  QString SetAside();

  std::unique_ptr<QLockFile> lock_;
  QString path_;
  std::optional<QDateTime> left_;
  QString leftFor_;
};

}  // namespace tavrik
