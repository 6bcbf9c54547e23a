// tavrik-seq: the companion command-line tool of Tavrik Sequencer.

#include <array>
#include <csignal>
#include <cstring>
#include <iostream>

#include "cli/commands.h"
#include "cli/error_line.h"
#include "common/program_info.h"

namespace {

using tavrik::cli::Command;

// Both dispatch and help run off this table: main compares the first word with each name, and
// PrintHelp prints the entries in this order, so a new entry is callable and listed without
// further changes. Names have to differ, as the first match wins, and an entry named like a word
// main handles earlier, such as "help", would never be reached. The array takes its length from
// the entries, which works because each one spells out its type as Command.
constexpr std::array kCommands = {
    Command{"pulses", "[--settings FILE] A1 ... A18",
            "print the 18 pulse widths (microseconds) for a pose given as 18 angles in degrees",
            tavrik::cli::RunPulses},
    Command{"command", "[--time MS] [--settings FILE] A1 ... A18",
            "print the group move the program sends for a pose (the built-in calibration unless --settings, move "
            "time 200 ms)",
            tavrik::cli::RunCommand},
    Command{"simulate", "[--link PATH] [--version TEXT] [--precise] [--baud B]",
            "run a virtual controller on a pseudo-terminal and print every command it receives (--precise: "
            "times to the microsecond; --baud: commands arrive no sooner than a line of that speed carries them)",
            tavrik::cli::RunSimulate},
    Command{"dump", "FILE", "print a .seq file as JSON (texts with all 15 characters, exact float values)",
            tavrik::cli::RunDump},
    Command{"check", "FILE",
            "check a .seq file: \"ok: S sequences, T steps\", or one line saying what is wrong and where",
            tavrik::cli::RunCheck},
    Command{"build", "JSON SEQFILE", "write the .seq file whose dump is the given JSON (\"-\" reads stdin)",
            tavrik::cli::RunBuild},
    Command{"play",
            "FILE --port DEVICE [--baud B] [--time MS] [--seq N] [--from A] [--to B] [--loop N] [--reverse] "
            "[--settings FILE]",
            "play steps of a sequence to the controller as the desktop program sends them (--reverse: from the "
            "last step down to the first); Ctrl+C stops after the current step and switches the servos off",
            tavrik::cli::RunPlay},
    Command{"export", "FILE --format csv|json|ssc|c [--seq N] [--time MS] [-o OUT] [--settings FILE]",
            "write sequences (all, or sequence N) as a spreadsheet table, the dump's JSON, the controller "
            "script that play sends (CR LF lines) or a C header of pulse widths; stdout unless -o",
            tavrik::cli::RunExport},
    Command{"feet", "[--settings FILE] A1 ... A18",
            "print where the robot model puts each foot for a pose (\"LF x y z\", then RF, RR, LR, in the body "
            "frame: x forward, y left, z up, leg-length units), the legs on the ground (\"support ...\") and the "
            "stability margin (\"margin m\": positive inside the support polygon)",
            tavrik::cli::RunFeet},
    Command{"reach", "[--settings FILE] [--torso B] LEG X Y Z",
            "print the coxa, femur and tibia angles that put the foot of LEG (LF, RF, RR or LR) at X Y Z in the "
            "body frame with torso angle B (default 0); exit 1 with the reason when it is out of reach or past "
            "a joint's limits",
            tavrik::cli::RunReach},
    Command{"gait",
            "--type creep|trot [--stride S] [--lift H] [--height Z] [--width D] [--samples N] [--margin M] "
            "[--turn T] [--settings FILE] [--name NAME] -o FILE.seq",
            "write one walking cycle of the robot model as a .seq file with that one sequence: trot swings the "
            "diagonal pairs in turn, creep one leg at a time (LR, LF, RR, RF) with the body shifted to keep the "
            "centre of mass at least M inside the feet down; S body travel per cycle (negative: backward), H foot "
            "lift, Z ground to body, D extra sideways foot offset, N steps, T degrees the body turns per cycle "
            "(positive: left, -90..90). Defaults: trot S 3 H 1.5 Z 8 D 0 N 16 T 0; creep S 2 H 1.5 Z 8 D 0 N 20 "
            "M 0.5 T 0. Exit 1 with the first failing step when no gait fits",
            tavrik::cli::RunGait},
};

// The caller picks the stream: stdout when help was asked for, stderr when the command is missing,
// so a script capturing stdout gets no usage text as data.
void PrintHelp(std::ostream& out) {
  out << "Usage: tavrik-seq COMMAND [ARGUMENTS]\n       tavrik-seq --help | --version\n\nCommands:\n";
  for (const Command& c : kCommands) {
    // Nothing is wrapped here: a summary stays one long line, indented by six spaces under its
    // name and usage.
    out << "  " << c.name << ' ' << c.usage << "\n      " << c.summary << '\n';
  }
  // This order gives A1 ... A18 their meaning: four legs of three joints take 1 to 12 (the RF
  // femur is A5), then torso is 13, tail 14, X head 15, Y head 16, L ear 17 and R ear 18.
  out << "\nAngles are in the pose order LF coxa, femur, tibia; RF; RR; LR; torso; tail; X head; "
         "Y head; L ear; R ear.\n"
         "--settings FILE reads the robot model (the [Robot] section and the leg lengths) from that settings "
         "file instead of using the defaults; pulses, command, play and export read the calibration (the "
         "[Calibration] section) from it.\n";
}

}  // namespace

// The exit code is the chosen command's own, or 2 when no command could be chosen. The signal
// setting comes before any command runs, so that it covers all their file writes.
int main(int argc, char** argv) {
  // A file-size limit then fails the write, which is reported like a full disk, instead of
  // killing the tool without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  // Guards the read of argv[1] below.
  if (argc < 2) {
    PrintHelp(std::cerr);
    return 2;
  }
  const char* name = argv[1];
  // These words are matched whole and before the table; whatever follows them is ignored.
  if (std::strcmp(name, "--help") == 0 || std::strcmp(name, "-h") == 0 || std::strcmp(name, "help") == 0) {
    PrintHelp(std::cout);
    return 0;
  }
  if (std::strcmp(name, "--version") == 0) {
    std::cout << tavrik::VersionText("tavrik-seq").toStdString() << '\n';
    return 0;
  }
  for (const Command& c : kCommands) {
    if (std::strcmp(name, c.name) == 0) {
      // Skips the program and command names. With "check a.seq" argc is 3 and the command gets one
      // word; with "check" alone both pointers are equal, the vector is empty, and the command
      // itself reports the wrong count.
      return c.run(tavrik::cli::Args(argv + 2, argv + argc), std::cout, std::cerr);
    }
  }
  // The temporary ErrorLine writes its text when it is destroyed at the end of this statement, so
  // the message is out before the return.
  tavrik::cli::ErrorLine{std::cerr} << "tavrik-seq: unknown command \"" << name << "\" (try tavrik-seq --help)";
  return 2;
}
