#include "common/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/atomic_file.h"

namespace tavrik {

namespace {

QString Reason(int code) {
  if (code == ENOENT) return QStringLiteral("the file does not exist");
  if (code == EISDIR) return QStringLiteral("it is a folder");
  return LowercaseReason(QString::fromLocal8Bit(std::strerror(code)));
}

QString KindError(mode_t mode) {
  if (S_ISDIR(mode)) return QStringLiteral("it is a folder");
  if (!S_ISREG(mode)) return QStringLiteral("it is not a regular file");
  return {};
}

}  // namespace

RegularFile::RegularFile(const QString& fileName) {
  const QByteArray path = QFile::encodeName(fileName);
  // The path is looked at first: opening a socket fails with an unhelpful reason, and opening a
  // FIFO for reading would wait for a writer.
  struct stat st {};
  if (::stat(path.constData(), &st) != 0) {
    Fail();
    return;
  }
  error_ = KindError(st.st_mode);
  if (!error_.isEmpty()) return;
  // Non-blocking all the same, in case the path was swapped for a FIFO meanwhile.
  fd_ = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0) {
    Fail();
    return;
  }
  if (::fstat(fd_, &st) != 0) {
    Fail();
  } else {
    error_ = KindError(st.st_mode);
    size_ = st.st_size;
  }
  if (!error_.isEmpty()) {
    ::close(fd_);
    fd_ = -1;
  }
}

RegularFile::~RegularFile() {
  if (fd_ >= 0) ::close(fd_);
}

void RegularFile::Fail() { error_ = Reason(errno); }

long long RegularFile::Read(char* to, std::size_t n) {
  std::size_t got = 0;
  while (got < n) {
    const ssize_t r = ::read(fd_, to + got, n - got);
    if (r == 0) break;
    if (r < 0) {
      if (errno == EINTR) continue;
      Fail();
      return -1;
    }
    got += static_cast<std::size_t>(r);
  }
  return static_cast<long long>(got);
}

bool RegularFile::Skip(long long n) {
  if (::lseek(fd_, static_cast<off_t>(n), SEEK_CUR) >= 0) return true;
  Fail();
  return false;
}

}  // namespace tavrik
