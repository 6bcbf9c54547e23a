// tavrik-seq gait: one walking cycle of the robot model as a .seq file.

#include <QString>
#include <iterator>
#include <ostream>

#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/error_line.h"
#include "cli/model_options.h"
#include "kinematics/gait_sequence.h"
#include "sequence/seq_file.h"

namespace tavrik::cli {

namespace {

// Sequences are numbered from 1 and Seqs is indexed by that number, so a blank record fills place
// 0 and SeqCount leaves it out.
SeqStore OneSequenceStore(SeqRecord seq) {
  SeqStore store;
  store.Seqs = {SeqRecord(), std::move(seq)};
  store.SeqCount = 1;
  return store;
}

}  // namespace

// Starts from the defaults of the chosen gait, lays the given options over them, generates the
// cycle and saves it as a file with one sequence. Bad options return 2 before the model is loaded;
// a failed model, gait or save returns 1.
int RunGait(const Args& args, std::ostream& out, std::ostream& err) {
  ModelWords words;
  std::vector<std::pair<std::string, std::string>> options;
  if (!TakeOptions("gait", args,
                   {"--type", "--stride", "--lift", "--height", "--width", "--samples", "--margin", "--turn", "--name",
                    "-o"},
                   words, options, err)) {
    return 2;
  }
  const auto bad = [&](const std::string& what) {
    ErrorLine{err} << "tavrik-seq gait: " << what;
    return 2;
  };
  if (!words.rest.empty()) return bad("unexpected word \"" + words.rest.front() + "\"");
  std::string kind, name, output;
  GaitParameters p;
  // Paired by position with numberOptions below. The pointers stay valid when p is assigned later,
  // because the assignment changes its contents and not its address.
  double* numbers[] = {&p.stride, &p.lift, &p.height, &p.width, &p.margin, &p.turn};
  const char* numberOptions[] = {"--stride", "--lift", "--height", "--width", "--margin", "--turn"};
  // The type is looked for in a pass of its own because DefaultGait replaces the whole of p: with
  // "--stride 40 --type trot" in a single pass, the 40 would be overwritten.
  for (const auto& [option, value] : options) {
    if (option == "--type") kind = value;
  }
  if (kind != "creep" && kind != "trot") return bad("--type must be creep or trot");
  p = DefaultGait(kind == "creep" ? GaitKind::Creep : GaitKind::Trot);
  // The gait's type serves as the sequence name unless --name replaces it below.
  name = kind;
  for (const auto& [option, value] : options) {
    if (option == "--name") name = value;
    else if (option == "-o") output = value;
    else if (option == "--samples") {
      const auto n = ParseIntWord(value);
      if (!n || *n < 1 || *n > 1000) return bad("--samples needs a whole number 1..1000, not \"" + value + "\"");
      p.samples = static_cast<int>(*n);
    }
    // --type, --name, -o and --samples match nothing in this table and pass through unchanged.
    for (std::size_t k = 0; k < std::size(numbers); ++k) {
      if (option != numberOptions[k]) continue;
      const auto x = ParseDoubleWord(value);
      if (!x) return bad(std::string(numberOptions[k]) + " needs a number, not \"" + value + "\"");
      *numbers[k] = *x;
    }
  }
  if (output.empty()) return bad("-o FILE.seq is missing");
  const auto model = LoadModel("gait", words.settings, err);
  if (!model) return 1;
  const GaitCycle cycle = GenerateGait(*model, p);
  // A cycle without poses is how a failed generation shows; its error text tells why.
  if (cycle.poses.empty()) {
    ErrorLine{err} << "tavrik-seq gait: " << cycle.error.toStdString();
    return 1;
  }
  const QString reason = WriteSeqFile(QString::fromStdString(output), OneSequenceStore(GaitSequence(cycle, p, name, Pose{})));
  if (!reason.isEmpty()) {
    ErrorLine{err} << "Cannot save " << output << ": " << reason.toStdString();
    return 1;
  }
  out << kind << ": " << cycle.poses.size() << " steps";
  if (p.kind == GaitKind::Creep) out << ", smallest margin " << QString::number(cycle.smallestMargin, 'g', 6).toStdString();
  out << '\n';
  return 0;
}

}  // namespace tavrik::cli
