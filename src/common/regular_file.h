#pragma once
// Opening a file for reading that must be an ordinary file on disk. A device, a FIFO or a socket
// is refused before a byte is read, so /dev/zero cannot fill memory and a FIFO without a writer
// cannot block the caller.

#include <QFile>
#include <QString>
#include <cstddef>

namespace tavrik {

class RegularFile {
 public:
  // Opens the file; on failure IsOpen() is false and Error() says why in a few lower-case words
  // ("the file does not exist", "it is a folder", "it is not a regular file", "permission denied").
  explicit RegularFile(const QString& fileName);
  ~RegularFile();
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  const QString& Error() const { return error_; }
  // The size when it was opened.
  long long Size() const { return size_; }

  // Reads up to n bytes; fewer only at the end of the file. -1 on a read error (Error() says why).
  long long Read(char* to, std::size_t n);
  // Moves forward n bytes without reading them. False on failure.
  bool Skip(long long n);

 private:
  void Fail();
  int fd_ = -1;
  long long size_ = 0;
  QString error_;
};

}  // namespace tavrik
