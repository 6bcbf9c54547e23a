#include "app/recovery_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>

#include "sequence/seq_file.h"

namespace tavrik {

namespace {

constexpr int kMaxSlots = 64;

QString SlotFile(const QString& folder, int slot, const char* suffix) {
  return QStringLiteral("%1/recovery-%2.%3").arg(folder).arg(slot).arg(QLatin1String(suffix));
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

bool RecoveryFile::Claim(const QString& folder) {
  Release();
  left_.reset();
  if (folder.isEmpty() || !QDir().mkpath(folder)) return false;
  const QRegularExpression name(QStringLiteral("^recovery-(\\d+)\\.seq$"));
  const QFileInfoList found = QDir(folder).entryInfoList({"recovery-*.seq"}, QDir::Files, QDir::Time);
  for (const QFileInfo& file : found) {
    const auto match = name.match(file.fileName());
    if (!match.hasMatch()) continue;
    const int slot = match.captured(1).toInt();
    if (slot < 1 || slot > kMaxSlots || !TryLock(folder, slot)) continue;
    left_ = file.lastModified();
    return true;
  }
  for (int slot = 1; slot <= kMaxSlots; ++slot) {
    if (!TryLock(folder, slot)) continue;
    if (QFile::exists(path_)) left_ = QFileInfo(path_).lastModified();  // left after the look above
    return true;
  }
  return false;
}

QString RecoveryFile::Write(const SeqStore& store) {
  if (!active()) return {};
  return WriteSeqFile(path_, store);
}

void RecoveryFile::Remove() {
  if (active()) QFile::remove(path_);
}

void RecoveryFile::Release() {
  Remove();
  lock_.reset();
  path_.clear();
}

}  // namespace tavrik
