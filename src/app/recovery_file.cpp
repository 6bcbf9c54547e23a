#include "app/recovery_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include "common/atomic_file.h"
#include "sequence/seq_file.h"

namespace tavrik {

namespace {

constexpr int kMaxSlots = 64;

QString SlotFile(const QString& folder, int slot, const char* suffix) {
  return QStringLiteral("%1/recovery-%2.%3").arg(folder).arg(slot).arg(QLatin1String(suffix));
}

QString SystemReason() { return LowercaseReason(QString::fromLocal8Bit(std::strerror(errno))); }

// "recovery-N.name" beside "recovery-N.seq": the file the work belongs to.
QString NameFile(const QString& slot) { return slot.chopped(4) + QStringLiteral(".name"); }

// Renames `fresh` onto `target` (a link there is replaced, never followed); the reason or empty.
QString ReplaceWith(const QString& fresh, const QString& target) {
  if (::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(target).constData()) == 0) return {};
  const QString reason = SystemReason();
  QFile::remove(fresh);
  return reason;
}

// The folder made when missing and kept to its owner: it must be a folder of this user, and
// nobody else may look in or put anything there.
bool PrivateFolder(const QString& folder) {
  const QFileInfo info(folder);
  if (!QDir().mkpath(info.absolutePath())) return false;
  const QByteArray path = QFile::encodeName(folder);
  if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  if (::stat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
  return (st.st_mode & 077) == 0 || ::chmod(path.constData(), 0700) == 0;
}

// A regular file that no other name shares; a link, a device or a hard link to a file elsewhere
// is none.
bool OwnRegularFile(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1;
}

bool Exists(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

}  // namespace

QString DefaultStateFolder() {
  QString base = qEnvironmentVariable("XDG_STATE_HOME");
  if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + "/.local/state";
  return base + "/tavrik-sequencer";
}

RecoveryFile::RecoveryFile() = default;

RecoveryFile::~RecoveryFile() = default;  // a file still here was not saved: the next start offers it

bool RecoveryFile::TryLock(const QString& folder, int slot) {
  auto lock = std::make_unique<QLockFile>(SlotFile(folder, slot, "lock"));
  // Age says nothing: a live program's lock stays valid however old; a dead one's is stale at once.
  lock->setStaleLockTime(0);
  if (!lock->tryLock(0)) return false;
  lock_ = std::move(lock);
  path_ = SlotFile(folder, slot, "seq");
  return true;
}

QString RecoveryFile::SetAside() {
  const QFileInfo slot(path_);
  const QString aside = QStringLiteral("%1/%2-set-aside-%3.seq")
                            .arg(slot.path(), slot.completeBaseName(),
                                 QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")));
  // A rename moves a link or a device node itself, never what it leads to.
  if (::rename(QFile::encodeName(path_).constData(), QFile::encodeName(aside).constData()) != 0) return {};
  return aside;
}

// Anything in the slot but a regular file of its own is moved out of the way unread; only such
// a file can be offered.
void RecoveryFile::TakeSlot() {
  leftFor_.clear();
  if (!Exists(path_)) return;
  if (!OwnRegularFile(path_)) {
    SetAside();
    return;
  }
  left_ = QFileInfo(path_).lastModified();
  // The name is only believed from a regular file of its own, and only as a name.
  QFile name(NameFile(path_));
  if (OwnRegularFile(name.fileName()) && name.open(QIODevice::ReadOnly)) {
    leftFor_ = QString::fromUtf8(name.read(4096)).section('\n', 0, 0);
  }
}

bool RecoveryFile::Claim(const QString& folder) {
  Release();
  left_.reset();
  if (folder.isEmpty() || !PrivateFolder(folder)) return false;
  const QRegularExpression name(QStringLiteral("^recovery-(\\d+)\\.seq$"));
  const QFileInfoList found =
      QDir(folder).entryInfoList({"recovery-*.seq"}, QDir::Files | QDir::System | QDir::Hidden, QDir::Time);
  for (const QFileInfo& file : found) {
    const auto match = name.match(file.fileName());
    if (!match.hasMatch()) continue;
    const int slot = match.captured(1).toInt();
    if (slot < 1 || slot > kMaxSlots || !TryLock(folder, slot)) continue;
    TakeSlot();
    if (left_) return true;
    Release();  // it held nothing to offer: look on, a free slot comes at the end
  }
  for (int slot = 1; slot <= kMaxSlots; ++slot) {
    if (!TryLock(folder, slot)) continue;
    TakeSlot();  // a file left after the look above
    return true;
  }
  return false;
}

QString RecoveryFile::Write(const SeqStore& store, const QString& belongsTo) {
  if (!active()) return {};
  // Written to new files beside the slot and renamed onto it: whatever stood in the slot, a link
  // included, is replaced and never written through.
  const QString fresh = path_ + QStringLiteral(".new");
  QFile::remove(fresh);
  if (QString reason = WriteSeqFile(fresh, store); !reason.isEmpty()) return reason;
  if (QString reason = ReplaceWith(fresh, path_); !reason.isEmpty()) return reason;
  const QString freshName = NameFile(path_) + QStringLiteral(".new");
  QFile::remove(freshName);
  QFile name(freshName);
  if (!name.open(QIODevice::WriteOnly | QIODevice::NewOnly) || name.write(belongsTo.toUtf8()) < 0 || !name.flush()) {
    QFile::remove(freshName);
    return LowercaseReason(name.errorString());
  }
  name.close();
  return ReplaceWith(freshName, NameFile(path_));
}

SeqFileRead RecoveryFile::Read() {
  SeqFileRead read;
  if (!active() || !OwnRegularFile(path_)) {
    read.error = QStringLiteral("the recovery file is gone");
    return read;
  }
  // Read from beside the slot: should reading bring the program down, the next start does not
  // find it in the slot and offer it again.
  const QString aside = SetAside();
  if (aside.isEmpty()) {
    read.error = SystemReason();
    return read;
  }
  read = ReadSeqFile(aside);
  if (read.store) {
    // Back in the slot: it is the unsaved work until the next write replaces it.
    if (::rename(QFile::encodeName(aside).constData(), QFile::encodeName(path_).constData()) != 0) QFile::remove(aside);
  } else {
    read.error += QStringLiteral(" (the file is kept as %1)").arg(QDir::toNativeSeparators(aside));
  }
  left_.reset();
  return read;
}

void RecoveryFile::Remove() {
  if (!active()) return;
  QFile::remove(path_);
  QFile::remove(NameFile(path_));
}

void RecoveryFile::Release() {
  Remove();
  lock_.reset();
  path_.clear();
}

}  // namespace tavrik
