// tavrik-seq simulate: a virtual controller on a pseudo-terminal, for dry runs without a robot.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <chrono>
#include <csignal>
#include <cstring>
#include <iomanip>
#include <limits>
#include <ostream>
#include <string>
#include <sys/stat.h>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/error_line.h"
#include "servo/ssc_commands.h"
#include "servo/servo_model.h"
#include "servo/ssc_decode.h"
#include "servo/wire_pace.h"

namespace tavrik::cli {

namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnStopSignal(int) { g_stop = 1; }

// Anything longer without a CR is not a command the controller would ever finish reading.
constexpr std::size_t kMaxCommandLength = 4096;
constexpr int kPollMs = 200;
// A command that waited this long behind earlier bytes on the line says so.
constexpr long long kQueuedNoteUs = 1000;
// A servo this far (microseconds of pulse) from its target when the next command came: cut short.
constexpr double kCutShortSlack = 2.0;

struct Options {
  std::string link;
  std::string version = "tavrik-sim 1.0";
  bool precise = false;  // times to the microsecond, for measuring a program's pace
  long long baud = 0;    // 0: commands arrive when read; otherwise no sooner than the line carries them
};

bool ParseOptions(const Args& args, Options& options, std::ostream& err) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if ((word == "--link" || word == "--version") && i + 1 < args.size()) {
      (word == "--link" ? options.link : options.version) = args[++i];
    } else if (word == "--precise") {
      options.precise = true;
    } else if (word == "--baud" && i + 1 < args.size()) {
      const auto baud = ParseIntWord(args[++i]);
      if (!baud || *baud < 1 || *baud > std::numeric_limits<int32_t>::max()) {
        ErrorLine{err} << "tavrik-seq simulate: --baud \"" << args[i] << "\" is not a whole number from 1 to "
                       << std::numeric_limits<int32_t>::max();
        return false;
      }
      options.baud = *baud;
    } else {
      ErrorLine{err} << "tavrik-seq simulate: unexpected argument \"" << word << "\" (usage: simulate [--link PATH] "
                     << "[--version TEXT] [--precise] [--baud B])";
      return false;
    }
  }
  return true;
}

// Writes what the device takes now and drops the rest: a program that never reads its replies
// fills the line's buffer, and waiting for it would stop the controller for good. Returns the
// bytes dropped.
std::size_t WriteWhatFits(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return bytes.size() - done;
}

long long NowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Makes `link` point at `target`, replacing a stale link but never another kind of file, nor a
// link that still reaches a device (another simulator's, most likely).
bool MakeLink(const std::string& link, const std::string& target, std::ostream& err) {
  struct stat st {};
  if (::lstat(link.c_str(), &st) == 0) {
    if (!S_ISLNK(st.st_mode)) {
      ErrorLine{err} << "tavrik-seq simulate: " << link << " exists and is not a symbolic link";
      return false;
    }
    struct stat reached {};
    if (::stat(link.c_str(), &reached) == 0 && S_ISCHR(reached.st_mode)) {
      ErrorLine{err} << "tavrik-seq simulate: " << link
                     << " still leads to a device in use (another simulator?); end that one or remove the link";
      return false;
    }
    ::unlink(link.c_str());
  }
  if (::symlink(target.c_str(), link.c_str()) != 0) {
    ErrorLine{err} << "tavrik-seq simulate: cannot make the link " << link << ": " << std::strerror(errno);
    return false;
  }
  return true;
}

// Removes the link only while it still points at our device.
void RemoveLink(const std::string& link, const std::string& target) {
  char buffer[4096];
  const ssize_t n = ::readlink(link.c_str(), buffer, sizeof buffer);
  if (n > 0 && std::string(buffer, static_cast<std::size_t>(n)) == target) ::unlink(link.c_str());
}

class Controller {
 public:
  Controller(int master, const Options& options, std::ostream& out, std::ostream& err)
      : master_(master), options_(options), out_(out), err_(err), last_(NowUs()) {}

  // Bytes read at `readUs`: each command arrives when its CR has come and, at a given baud
  // rate, no sooner than the line could have carried its bytes after everything before them.
  void Feed(const char* data, std::size_t size, long long readUs) {
    std::size_t carried = 0;  // bytes of this read already put on the line
    for (std::size_t i = 0; i < size; ++i) {
      if (data[i] == kCommandEnd) {
        const long long arrived = line_.Carry(readUs, i + 1 - carried, options_.baud);
        // How long it waited for the line behind earlier bytes: a sender faster than the line.
        const long long queued = arrived - readUs - WireTimeUs(pending_.size() + 1, options_.baud);
        Execute(arrived, queued);
        carried = i + 1;
      } else if (pending_.size() < kMaxCommandLength) {
        pending_ += data[i];
      }
    }
    if (carried < size) line_.Carry(readUs, size - carried, options_.baud);
  }

 private:
  void Execute(long long arrivedUs, long long queuedUs) {
    const long long us = arrivedUs - last_;
    last_ = arrivedUs;
    const DecodedCommand command = DecodeCommand(pending_);
    pending_.clear();
    if (command.versionQuery && WriteWhatFits(master_, options_.version + kCommandEnd) > 0 && !toldDropped_) {
      toldDropped_ = true;
      ErrorLine{err_} << "tavrik-seq simulate: the program on " << options_.link
                      << " does not read the replies; replies that do not fit are dropped";
    }
    if (options_.precise) {
      out_ << std::setw(7) << us / 1000 << '.' << std::setw(3) << std::setfill('0') << us % 1000 << std::setfill(' ');
    } else {
      out_ << std::setw(7) << us / 1000;
    }
    out_ << " ms  " << DescribeCommand(command);
    // The servos as the controller moves them: a new target before the last move ended cuts it
    // short, which a sender keeping the wire's pace never does.
    if (!command.moves.empty()) {
      const auto cut = servos_.CutShortBy(command.moves, arrivedUs, kCutShortSlack);
      for (std::size_t i = 0; i < cut.size(); ++i) {
        out_ << (i == 0 ? "  (cut short: " : ", ") << cut[i].channel << " at " << std::lround(cut[i].at) << " of "
             << cut[i].target;
      }
      if (!cut.empty()) out_ << ')';
      servos_.Move(arrivedUs, command.moves, command.moveTime.value_or(0));
    }
    if (queuedUs >= kQueuedNoteUs) {
      out_ << "  (queued " << queuedUs / 1000 << '.' << queuedUs % 1000 / 100 << " ms)";
    }
    out_ << std::endl;
  }

  int master_;
  const Options& options_;
  std::ostream& out_;
  std::ostream& err_;
  WireLine line_;
  ServoModel servos_;
  long long last_;  // when the previous command arrived (at first: the start)
  std::string pending_;
  bool toldDropped_ = false;
};

}  // namespace

int RunSimulate(const Args& args, std::ostream& out, std::ostream& err) {
  Options options;
  if (!ParseOptions(args, options, err)) return 2;

  int master = -1, slave = -1;
  if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
    ErrorLine{err} << "tavrik-seq simulate: cannot open a pseudo-terminal: " << std::strerror(errno);
    return 1;
  }
  // Raw bytes both ways, as a serial line. The slave stays open here too, so the master keeps
  // working while the program on the other side closes and reopens the port.
  termios tio {};
  ::tcgetattr(slave, &tio);
  ::cfmakeraw(&tio);
  ::tcsetattr(slave, TCSANOW, &tio);
  const std::string device = ::ttyname(slave) ? ::ttyname(slave) : "";
  if (options.link.empty()) options.link = device;
  ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);

  const bool linked = options.link != device;
  if (linked && !MakeLink(options.link, device, err)) {
    ::close(master);
    ::close(slave);
    return 1;
  }

  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);

  out << device << std::endl;
  ErrorLine{err} << "tavrik-seq simulate: virtual controller on " << device
                 << (linked ? " (also " + options.link + ")" : "")
                 << "; point a port at it under [Ports] in Tavrik.ini; Ctrl+C ends it";

  Controller controller(master, options, out, err);
  char buffer[1024];
  while (!g_stop) {
    // A program that set exclusive mode and died would lock every later one out while the slave
    // stays open here; programs that share ports use lock files to tell "in use" anyway.
    ::ioctl(slave, TIOCNXCL);
    pollfd fd{master, POLLIN, 0};
    const int ready = ::poll(&fd, 1, kPollMs);
    if (ready <= 0) continue;  // timeout, or a signal to look at
    if ((fd.revents & POLLIN) == 0) {
      ::usleep(kPollMs * 1000);  // nobody on the other side; wait without spinning
      continue;
    }
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n > 0) controller.Feed(buffer, static_cast<std::size_t>(n), NowUs());
  }

  if (linked) RemoveLink(options.link, device);
  ::close(master);
  ::close(slave);
  return 0;
}

}  // namespace tavrik::cli
