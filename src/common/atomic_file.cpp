#include "common/atomic_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

#ifdef __linux__
#include <fcntl.h>
#endif
#include <unistd.h>

namespace tavrik {

namespace {

// Starts the disk writing each few megabytes as they are written, so that the flush before the
// rename has little left to wait for.
class Writeback {
 public:
  explicit Writeback(int fd) : fd_(fd) {}
  void Written(long long end) {
#ifdef __linux__
    if (end - started_ < kStep) return;
    ::sync_file_range(fd_, started_, end - started_, SYNC_FILE_RANGE_WRITE);
    started_ = end;
#else
    (void)end;
#endif
  }

 private:
  static constexpr long long kStep = 8LL << 20;
  int fd_;
  long long started_ = 0;
};

}  // namespace

QString LowercaseReason(QString reason) {
  if (!reason.isEmpty()) reason[0] = reason[0].toLower();
  return reason;
}

QString WriteFileAtomically(const QString& fileName,
                            const std::function<bool(const ChunkSink&, const PatchSink&)>& produce,
                            long long totalBytes) {
  const QFileInfo info(fileName);
  if (info.isDir()) return QStringLiteral("it is a folder");
  if (!info.absoluteDir().exists()) {
    return QStringLiteral("the folder %1 does not exist").arg(QDir::toNativeSeparators(info.absolutePath()));
  }
  QSaveFile file(fileName);
  // Unbuffered: a buffered write only fails when the buffer is flushed inside commit(), and commit()
  // does not notice that failure; written straight through, a short write is seen here.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return LowercaseReason(file.errorString());
  Writeback writeback(file.handle());
  qint64 written = 0;
  int code = 0;
  const bool complete = produce(
      [&](const char* data, std::size_t size) {
        errno = 0;
        const qint64 n = file.write(data, static_cast<qint64>(size));
        if (n > 0) written += n;
        code = errno;
        writeback.Written(written);
        return n == static_cast<qint64>(size);
      },
      [&](long long offset, const char* data, std::size_t size) {
        errno = 0;
        const bool whole = ::pwrite(file.handle(), data, size, offset) == static_cast<ssize_t>(size);
        code = errno;
        return whole;
      });
  if (!complete) {
    // A short write leaves only the system's reason in errno (a full disk, a size limit).
    const QString reason = code != 0 ? QString::fromLocal8Bit(std::strerror(code)) : file.errorString();
    file.cancelWriting();
    return LowercaseReason(reason) + QStringLiteral(" (%1 of %2 bytes written)").arg(written).arg(totalBytes);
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
        return bytes.isEmpty() || sink(bytes.constData(), static_cast<std::size_t>(bytes.size()));
      },
      bytes.size());
}

}  // namespace tavrik
