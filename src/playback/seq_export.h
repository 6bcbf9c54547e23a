#pragma once
// Sequences written out for other programs: a CSV table for a spreadsheet, the JSON document of
// `tavrik-seq dump`, the controller script that playback sends (for a terminal program) and a C
// header of pulse widths (for a microcontroller that plays the motion on its own). Those two are
// the moves playback sends, hence this place. ExportSequences builds the text in memory;
// WriteExport puts it in a file the way Save does; ExportWriter writes it a sequence at a time.

#include <QString>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sequence/seq_store.h"
#include "servo/calibration.h"

namespace tavrik {

class SeqJsonWriter;

enum class ExportFormat { Csv, Json, Script, CHeader };

// The command line's names: "csv", "json", "ssc", "c".
std::optional<ExportFormat> ExportFormatNamed(std::string_view name);
// The save dialog's filter, one entry per format in the order of ExportFormat, in the form the
// file dialogs take: "CSV table (*.csv)|*.csv|JSON (*.json)|*.json|...".
QString ExportDialogFilter();
// The format a file name asks for by its extension (.csv, .json, .txt, .h, any case); nullopt for
// any other name.
std::optional<ExportFormat> ExportFormatOfFileName(const QString& fileName);

struct ExportRequest {
  ExportFormat format = ExportFormat::Csv;
  std::vector<int> sequences;  // positions in the store, in the order written
  int16_t moveTime = 200;      // of the script's and the header's moves
  std::string source;          // the file named in the header's comment
  Calibration calibration = DefaultCalibration();  // of the script's and the header's pulses
};

struct ExportResult {
  std::string text;
  QString error;  // why nothing can be exported (no such sequence, a value the sliders cannot take)
};

// CSV: a header row "sequence,step,comment,LF coxa,...,R Ear", then one row per step: the
// sequence's name, the step's number, its comment (texts quoted, as shown in the program) and the
// stored values as shortest round-trip decimals; CR LF line ends.
// JSON: the dump document holding the chosen sequences.
// Script: for each sequence the group moves `tavrik-seq play --seq N` sends for all its steps
// (sliders from 0, the request's move time), one per line, CR LF line ends.
// C header: the same moves as arrays of 18 pulse widths in channel order with the move time.
ExportResult ExportSequences(const SeqStore& store, const ExportRequest& request);

// Exports into a file through a temporary file that replaces it only when complete, a sequence at
// a time, never the whole text in memory. Returns the reason of a failure (nothing is written
// then), or an empty text.
QString WriteExport(const QString& fileName, const SeqStore& store, const ExportRequest& request);

// Writes an export a sequence at a time, in the formats of ExportSequences, so that memory holds
// one sequence however many there are. Begin takes the heads of the sequences (their names and
// step counts: the C header lists them first); Sequence a store that holds the steps of sequence
// s; End closes the text and flushes the stream. The caller checks the stream's state.
class ExportWriter {
 public:
  ExportWriter(std::ostream& out, ExportRequest request);
  ~ExportWriter();
  ExportWriter(const ExportWriter&) = delete;
  ExportWriter& operator=(const ExportWriter&) = delete;

  void Begin(const SeqStore& heads);
  // The reason sequence s cannot be exported, when nothing of it was written; else empty.
  QString Sequence(const SeqStore& store, int s);
  void End();

 private:
  std::ostream& out_;
  ExportRequest request_;
  std::unique_ptr<SeqJsonWriter> json_;
};

// Why sequence s of `store` cannot be exported as asked (a stored angle the sliders cannot take, in
// the script and the header), without writing anything; empty when it can.
QString ExportRefusal(const SeqStore& store, int s, const ExportRequest& request);

}  // namespace tavrik
