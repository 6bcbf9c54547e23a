// tavrik-seq play: plays a range of one sequence to a controller, as the desktop program's
// "Play" with "Send SSC" does, without the desktop program.

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <csignal>
#include <functional>
#include <iterator>
#include <iomanip>
#include <limits>
#include <optional>
#include <ostream>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/error_line.h"
#include "cli/settings_option.h"
#include "common/console_platform.h"
#include "common/conversions.h"
#include "playback/console_playback_host.h"
#include "sequence/seq_file.h"
#include "sequence/sequence_motion.h"
#include "servo/robot_link.h"
#include "servo/ssc_commands.h"

namespace tavrik::cli {

namespace {

constexpr const char* kUsage =
    "play FILE --port DEVICE [--baud B] [--time MS] [--motion none|linear|smooth|minjerk|through] [--seq N] [--from A] "
    "[--to B] [--loop N] [--reverse] [--settings FILE]";

// Written by the signal handler and polled through the host's stopRequested. A volatile
// sig_atomic_t is a type that a handler may set while normal code reads it.
volatile std::sig_atomic_t g_stop = 0;
void OnStopSignal(int) { g_stop = 1; }

struct PlayOptions {
  std::string file;
  std::string port;
  int32_t baud = 115200;
  int16_t moveTime = 200;  // the move-time setting's default
  int seq = 1;
  std::optional<int> from;
  std::optional<int> to;
  std::optional<int> loop;  // absent: one pass; 0: until interrupted
  bool reverse = false;
  std::optional<MotionKind> motion;  // absent: the sequence's own
};

// Fills `options` from the words, or prints one line and returns false at the first problem. A
// repeated option keeps its last value, while a second file is an error. Whether the sequence and
// steps exist is not known yet; SettleRange checks that against the file.
bool ParseOptions(const Args& args, PlayOptions& options, std::ostream& err) {
  constexpr long long kMin16 = std::numeric_limits<int16_t>::min();
  constexpr long long kMax16 = std::numeric_limits<int16_t>::max();
  // One row per numeric option: its name, the accepted range and where the value goes. Each upper
  // and lower bound fits the target type, so the casts in the setters lose nothing. A new numeric
  // option needs a row here and a mention in kUsage.
  const struct {
    std::string_view name;
    long long low;
    long long high;
    std::function<void(long long)> set;
  } numbers[] = {
      {"--baud", 1, std::numeric_limits<int32_t>::max(), [&](long long v) { options.baud = static_cast<int32_t>(v); }},
      {"--time", kMin16, kMax16, [&](long long v) { options.moveTime = static_cast<int16_t>(v); }},
      {"--seq", 1, kMax16, [&](long long v) { options.seq = static_cast<int>(v); }},
      {"--from", 1, kMax16, [&](long long v) { options.from = static_cast<int>(v); }},
      {"--to", 1, kMax16, [&](long long v) { options.to = static_cast<int>(v); }},
      {"--loop", 0, kMax16, [&](long long v) { options.loop = static_cast<int>(v); }},
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (!word.starts_with("--")) {
      if (!options.file.empty()) {
        ErrorLine{err} << "tavrik-seq play: one file only (got \"" << options.file << "\" and \"" << word << "\")";
        return false;
      }
      options.file = word;
      continue;
    }
    if (word == "--reverse") {
      options.reverse = true;
      continue;
    }
    const auto number =
        std::find_if(std::begin(numbers), std::end(numbers), [&](const auto& n) { return n.name == word; });
    // --port and --motion have no row in the table, so `number` is the end iterator for them. Both
    // must be handled and left with `continue` before `number` is dereferenced below.
    if (word != "--port" && word != "--motion" && number == std::end(numbers)) {
      ErrorLine{err} << "tavrik-seq play: unknown option \"" << word << "\" (usage: " << kUsage << ")";
      return false;
    }
    if (i + 1 == args.size()) {
      ErrorLine{err} << "tavrik-seq play: " << word << " needs a value (usage: " << kUsage << ")";
      return false;
    }
    // Taking the value here moves past it, so "--time -5" does not have its "-5" read as a file
    // name.
    const std::string& value = args[++i];
    if (word == "--port") {
      options.port = value;
      continue;
    }
    if (word == "--motion") {
      options.motion = ParseMotionKind(value);
      if (!options.motion) {
        ErrorLine{err} << "tavrik-seq play: --motion \"" << value << "\" is not none, linear, smooth, minjerk or through";
        return false;
      }
      continue;
    }
    const auto n = ParseIntWord(value);
    if (!n || *n < number->low || *n > number->high) {
      ErrorLine{err} << "tavrik-seq play: " << word << " \"" << value << "\" is not a whole number from " << number->low
                     << " to " << number->high;
      return false;
    }
    number->set(*n);
  }
  if (options.file.empty() || options.port.empty()) {
    // When both are missing, the file is the one named.
    ErrorLine{err} << "tavrik-seq play: " << (options.file.empty() ? "a file" : "--port DEVICE") << " is needed (usage: "
                   << kUsage << ")";
    return false;
  }
  return true;
}

// Chooses the sequence and settles the range; false after one line on `err` when the file has no
// such sequence or steps.
bool SettleRange(SeqStore& store, PlayOptions& options, std::ostream& err) {
  const std::string where = "tavrik-seq play: " + options.file + ": ";
  if (options.seq > store.SeqCount) {
    ErrorLine{err} << where << "there is no sequence " << options.seq << " (the file holds " << store.SeqCount << ")";
    return false;
  }
  // Seqs is indexed by the sequence number itself, counted from 1; the check above keeps the index
  // within the file's count.
  const SeqRecord& seq = store.Seqs[static_cast<std::size_t>(options.seq)];
  const int steps = ListedSteps(seq);
  const std::string name = "sequence " + std::to_string(options.seq) + " (\"" + seq.Name.Trimmed() + "\")";
  if (steps < 1) {
    ErrorLine{err} << where << name << " has no steps";
    return false;
  }
  // A missing end is filled from the sequence: with 12 steps, "--from 5" alone gives 5 to 12.
  const int from = options.from.value_or(1);
  const int to = options.to.value_or(steps);
  if (from > steps || to > steps) {
    ErrorLine{err} << where << "step " << std::max(from, to) << " is beyond the " << steps << " steps of " << name;
    return false;
  }
  // The range is given in ascending order even with --reverse, which is passed to the player
  // separately.
  if (from > to) {
    ErrorLine{err} << where << "--from " << from << " comes after --to " << to;
    return false;
  }
  store.CurSeq = static_cast<int16_t>(options.seq);
  // Written back so that RunPlay can dereference both without a further check.
  options.from = from;
  options.to = to;
  return true;
}

// Words the reason for a failed opening. NotSerial does not get here, since OpenFailureLine
// handles it first; a failure without its own case shows the link's detail text.
std::string OpenFailureReason(const SerialLink::OpenResult& result, const QString& device, int32_t baud) {
  switch (result.failure) {
    case OpenFailure::NoDevice:
      // The same failure covers two cases, told apart by whether the path exists.
      return QFileInfo::exists(device) ? "no such device" : "no such file";
    case OpenFailure::PermissionDenied: {
      const QString group = GroupToJoin(device);
      return "permission denied (add yourself to the group " + group.toStdString() + " and log in again)";
    }
    case OpenFailure::InUse:
      return "in use by another program";
    case OpenFailure::BadSettings:
      return "the device does not take the baud rate " + std::to_string(baud);
    default:
      return result.detail.toStdString();
  }
}

// One line naming the absolute path tried.
std::string OpenFailureLine(const SerialLink::OpenResult& result, const QString& device, int32_t baud) {
  const std::string path = device.toStdString();
  // Handled apart because this message does not start with "cannot open".
  if (result.failure == OpenFailure::NotSerial) {
    return path + " is not a serial device (" + result.detail.toStdString() + ")";
  }
  return "cannot open " + path + ": " + OpenFailureReason(result, device, baud);
}

// The command as printed: without its final CR.
std::string Shown(const std::string& command) { return command.substr(0, command.size() - 1); }

}  // namespace

// Checks everything that can be checked without the device first: words, calibration, file, range.
// Only then is the port opened, so a typing error never reaches the robot. Wrong words return 2;
// later failures return 1.
int RunPlay(const Args& given, std::ostream& out, std::ostream& err) {
  Args args = given;
  std::optional<std::string> settings;
  if (!TakeSettingsOption("play", args, settings, err)) return 2;
  PlayOptions options;
  if (!ParseOptions(args, options, err)) return 2;
  const auto calibration = LoadCalibration("play", settings, err);
  if (!calibration) return 1;

  // Serial ports want an application object for their notifiers.
  int argc = 1;
  // QCoreApplication keeps referring to argc and argv, so they are declared before `app` and thus
  // outlive it.
  char name[] = "tavrik-seq";
  char* argv[] = {name, nullptr};
  std::optional<QCoreApplication> app;
  // Qt allows one application object at a time, so an existing one is used as it is.
  if (!QCoreApplication::instance()) app.emplace(argc, argv);

  // Only the sequence played is kept: a file of any size plays in the memory of one sequence.
  SeqFileRead read = ReadOneSequence(QString::fromStdString(options.file), options.seq);
  if (!read.store) {
    ErrorLine{err} << options.file << ": " << read.error.toStdString();
    return 1;
  }
  std::optional<SeqStore>& store = read.store;
  if (read.ignoredBytes > 0) {
    ErrorLine{err} << options.file << ": " << read.ignoredBytes << " bytes after the sequence data are ignored";
  }
  // Must run before the store is moved into the host: it sets CurSeq in it and fills in the range
  // used below.
  if (!SettleRange(*store, options, err)) return 1;
  // Odd motion fields are reported, but playing goes on.
  if (const QString odd = FirstMotionFieldsProblem(*store); !odd.isEmpty()) {
    ErrorLine{err} << options.file << ": " << odd.toStdString();
  }

  const QString device = QString::fromStdString(options.port);
  ConsolePlatform platform;
  RobotLink link(platform);
  const SerialLink::OpenResult opened = link.Open(device, options.baud);
  if (opened.failure != OpenFailure::None) {
    ErrorLine{err} << "tavrik-seq play: " << OpenFailureLine(opened, link.Device(), options.baud);
    return 1;
  }

  // An interrupt lets the step in progress finish; the loop below then switches the servos off.
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  // Lets system calls such as read and write resume after the signal instead of failing with
  // EINTR.
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);

  // The store is moved from here on; later code must not read it.
  ConsolePlaybackHost host(std::move(*store), link, platform);
  host.moveTime = options.moveTime;
  host.UseCalibration(*calibration);
  host.motion = options.motion;
  // Without --loop this is "1"; "--loop 0" is passed on as "0".
  host.loopText = QString::number(options.loop.value_or(1));
  host.stopRequested = [] { return g_stop != 0; };
  std::optional<qint64> start;
  auto print = [&](const std::string& what, const std::string& command) {
    const qint64 now = platform.NowUs() / 1000;
    // The first line printed sets time zero: commands at 5000 and 5200 ms show as 0 and 200.
    if (!start) start = now;
    // std::endl flushes, so each line appears as its command goes out, even through a pipe.
    out << std::setw(7) << now - *start << " ms  " << what << "  " << Shown(command) << std::endl;
  };
  host.sent = [&](const QString& label, const std::string& command) { print("step " + label.toStdString(), command); };

  StepPlayer player(host);
  const int16_t from = static_cast<int16_t>(*options.from);
  const int16_t to = static_cast<int16_t>(*options.to);
  // True whenever --loop was given, even as "--loop 1"; the number itself travels in
  // host.loopText.
  bool loop = options.loop.has_value();
  const bool run = true;
  player.PlayingStep(from, to, loop, run, options.reverse);

  // A link that has closed by now is left alone, and the line is printed only if the command was
  // sent.
  if (g_stop && link.IsOpen()) {
    // Sent once the last move has run to its end.
    const std::string off = SwitchOffCommand();
    if (link.Send(off)) print("off", off);
  }
  link.Close();
  // An interrupt alone is not a failure: without an error from the host the result is 0.
  if (!host.failure().isEmpty()) {
    ErrorLine{err} << "tavrik-seq play: " << host.failure().toStdString();
    return 1;
  }
  return 0;
}

}  // namespace tavrik::cli
