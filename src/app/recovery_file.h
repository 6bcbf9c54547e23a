#pragma once
// The crash-recovery file of one running program: "recovery-N.seq" in the user's state folder,
// guarded by "recovery-N.lock" for as long as the program runs. A file whose lock nobody holds was
// left by a program that did not end cleanly; a live program's file is never taken.

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>

class QLockFile;

namespace tavrik {

struct SeqStore;

// $XDG_STATE_HOME/tavrik-sequencer, or ~/.local/state/tavrik-sequencer.
QString DefaultStateFolder();

class RecoveryFile {
 public:
  RecoveryFile();
  ~RecoveryFile();
  RecoveryFile(const RecoveryFile&) = delete;
  RecoveryFile& operator=(const RecoveryFile&) = delete;

  // Takes a slot in `folder` (made when missing). When a program that did not end cleanly left a
  // file, that slot is taken and its time returned: the file is this program's now. False when
  // no slot could be taken; recovery is then off.
  bool Claim(const QString& folder);
  std::optional<QDateTime> Left() const { return left_; }

  bool active() const { return lock_ != nullptr; }
  QString path() const { return path_; }
  // Writes the store in one step (temporary file, then rename); the reason of a failure or empty.
  QString Write(const SeqStore& store);
  void Remove();
  // Removes the file and gives the slot up.
  void Release();

 private:
  bool TryLock(const QString& folder, int slot);

  std::unique_ptr<QLockFile> lock_;
  QString path_;
  std::optional<QDateTime> left_;
};

}  // namespace tavrik
