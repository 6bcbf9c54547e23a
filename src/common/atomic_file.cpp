/*
 * Replaces a file as a whole or leaves the old one in place. The target is checked and links are
 * resolved first, then a producer sends its bytes through sinks into a QSaveFile, with a
 * BackgroundSync told of the progress, and only a complete, synced result is committed. The
 * simpler overloads wrap their data in a producer for the full one. An empty string means success;
 * otherwise it is the reason, ready to follow a colon.
 */
#include "common/atomic_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include "common/background_sync.h"

namespace tavrik {

QString LowercaseReason(QString reason) {
  if (!reason.isEmpty()) reason[0] = reason[0].toLower();
  return reason;
}

QString OutputFileProblem(const QString& fileName, QString* target) {
  const QByteArray path = QFile::encodeName(fileName);
  struct stat st {};
  if (target != nullptr) *target = fileName;
  // A path that cannot be looked up counts as no problem: usually the file is new, and other
  // causes show up when it is opened.
  if (::lstat(path.constData(), &st) != 0) return {};
  if (S_ISLNK(st.st_mode)) {
    if (::stat(path.constData(), &st) != 0) return QStringLiteral("it is a link to nothing");
    // Saving goes to the file behind the link; committing onto the link's own name would replace
    // the link.
    if (target != nullptr) *target = QFileInfo(fileName).canonicalFilePath();
  }
  if (S_ISDIR(st.st_mode)) return QStringLiteral("it is a folder");
  if (!S_ISREG(st.st_mode)) return QStringLiteral("it is not a regular file");
  return {};
}

// totalBytes is a reference because it is read only after produce has run, so a producer may work
// out the size as it goes. A negative value means the total is unknown.
QString WriteFileAtomically(const QString& fileName,
                            const std::function<bool(const ChunkSink&, const PatchSink&)>& produce,
                            const long long& totalBytes) {
  QString target;
  if (const QString problem = OutputFileProblem(fileName, &target); !problem.isEmpty()) return problem;
  const QFileInfo info(target);
  if (!info.absoluteDir().exists()) {
    return QStringLiteral("the folder %1 does not exist").arg(QDir::toNativeSeparators(info.absolutePath()));
  }
  QSaveFile file(target);
  // Unbuffered: a buffered write only fails when the buffer is flushed inside commit(), and commit()
  // does not notice that failure; written straight through, a short write is seen here.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return LowercaseReason(file.errorString());
  BackgroundSync sync(file.handle());
  qint64 written = 0;
  int code = 0;
  const bool complete = produce(
      [&](const char* data, std::size_t size) {
        errno = 0;
        // A partial write fails but still counts: if 600 of 1000 bytes are taken, written grows by
        // 600 and the sink returns false.
        const qint64 n = file.write(data, static_cast<qint64>(size));
        if (n > 0) written += n;
        code = errno;
        sync.Written(written);
        return n == static_cast<qint64>(size);
      },
      [&](long long offset, const char* data, std::size_t size) {
        errno = 0;
        // pwrite leaves the file position alone, so later appends still go to the end; patched
        // bytes overwrite earlier ones and are not added to written.
        const bool whole = ::pwrite(file.handle(), data, size, offset) == static_cast<ssize_t>(size);
        code = errno;
        return whole;
      });
  // Finished before either failure branch or the commit, while the descriptor is still open.
  const int syncCode = sync.Finish();
  if (!complete) {
    // A short write leaves only the system's reason in errno (a full disk, a size limit).
    const QString reason = code != 0 ? QString::fromLocal8Bit(std::strerror(code)) : file.errorString();
    file.cancelWriting();
    if (totalBytes < 0) return LowercaseReason(reason) + QStringLiteral(" (%1 bytes written)").arg(written);
    // Gives, for example, "no space left on device (4096 of 10000 bytes written)".
    return LowercaseReason(reason) + QStringLiteral(" (%1 of %2 bytes written)").arg(written).arg(totalBytes);
  }
  if (syncCode != 0) {
    file.cancelWriting();
    return LowercaseReason(QString::fromLocal8Bit(std::strerror(syncCode)));
  }
  if (!file.commit()) return LowercaseReason(file.errorString());
  return {};
}

QString WriteFileAtomically(const QString& fileName, const std::function<bool(const ChunkSink&)>& produce,
                            long long totalBytes) {
  return WriteFileAtomically(
      fileName, [&produce](const ChunkSink& sink, const PatchSink&) { return produce(sink); }, totalBytes);
}

QString WriteFileAtomically(const QString& fileName, const QByteArray& bytes) {
  return WriteFileAtomically(
      fileName,
      [&bytes](const ChunkSink& sink) {
        // An empty array skips the sink and counts as complete, so an empty file is committed.
        return bytes.isEmpty() || sink(bytes.constData(), static_cast<std::size_t>(bytes.size()));
      },
      bytes.size());
}

}  // namespace tavrik
