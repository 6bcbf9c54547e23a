#pragma once
// The far end of a serial line for tests: a real pseudo-terminal whose slave path a QSerialPort
// opens, while the test reads and writes the master. Every wait is bounded.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace tavrik::test {

class PtyPeer {
 public:
  PtyPeer() {
    if (::openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) return;
    termios tio{};
    ::tcgetattr(slave_, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(slave_, TCSANOW, &tio);
    path_ = ::ttyname(slave_);
  }
  ~PtyPeer() { Vanish(); }
  PtyPeer(const PtyPeer&) = delete;
  PtyPeer& operator=(const PtyPeer&) = delete;

  bool ok() const { return master_ >= 0 && !path_.empty(); }
  const std::string& path() const { return path_; }
  int master() const { return master_; }

  // Everything that arrives until a CR has come in, or until the time is up.
  std::string ReadCommand(int timeoutMs = 5000) {
    std::string got;
    QElapsedTimer clock;
    clock.start();
    while (got.find('\r') == std::string::npos && clock.elapsed() < timeoutMs) {
      pollfd fd{master_, POLLIN, 0};
      if (::poll(&fd, 1, 50) <= 0 || (fd.revents & POLLIN) == 0) continue;
      char buffer[512];
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n > 0) got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
  }

  // Whatever arrives within the time (for "nothing was sent").
  std::string ReadFor(int ms) {
    std::string got;
    pollfd fd{master_, POLLIN, 0};
    while (::poll(&fd, 1, ms) > 0 && (fd.revents & POLLIN)) {
      char buffer[512];
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
  }

  void Write(const std::string& bytes) { (void)!::write(master_, bytes.data(), bytes.size()); }

  // The device goes away, as an unplugged adapter or a killed simulator.
  void Vanish() {
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
    master_ = slave_ = -1;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string path_;
};

// Waits until `fd` (a port's descriptor) holds at least `bytes` unread bytes; bounded.
inline bool WaitForUnread(int fd, int bytes, int timeoutMs = 5000) {
  QElapsedTimer clock;
  clock.start();
  int unread = 0;
  while (clock.elapsed() < timeoutMs) {
    if (::ioctl(fd, FIONREAD, &unread) == 0 && unread >= bytes) return true;
    ::usleep(1000);
  }
  return false;
}

// Everything the far end receives, read on its own thread so the line never fills, with when each
// command's last byte arrived.
class Drain {
 public:
  explicit Drain(int fd) : fd_(fd) {
    clock_.start();
    thread_ = std::thread([this] { Run(); });
  }
  ~Drain() { Finish(); }

  struct Received {
    std::vector<std::string> commands;  // each with its CR
    std::vector<qint64> arrivedUs;      // since the drain started
  };
  Received Finish() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return got_;
  }

 private:
  void Run() {
    std::string partial;
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 10) <= 0 || (p.revents & POLLIN) == 0) continue;
      char buffer[512];
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      const qint64 now = clock_.nsecsElapsed() / 1000;
      for (ssize_t i = 0; i < n; ++i) {
        partial += buffer[i];
        if (buffer[i] != '\r') continue;
        got_.commands.push_back(std::move(partial));
        got_.arrivedUs.push_back(now);
        partial.clear();
      }
    }
  }

  int fd_;
  QElapsedTimer clock_;
  std::atomic<bool> stop_{false};
  Received got_;
  std::thread thread_;
};

}  // namespace tavrik::test
