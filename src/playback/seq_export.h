#pragma once
// Sequences written out for other programs: a CSV table for a spreadsheet, the JSON document of
// `tavrik-seq dump`, the controller script that playback sends (for a terminal program) and a C
// header of pulse widths (for a microcontroller that plays the motion on its own). Those two are
// the moves playback sends, hence this place. Pure: the text is built in memory; WriteExport puts
// it in a file the way Save does.

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sequence/seq_store.h"

namespace tavrik {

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

// Exports into a file through a temporary file that replaces it only when complete. Returns the
// reason of a failure (nothing is written then), or an empty text.
QString WriteExport(const QString& fileName, const SeqStore& store, const ExportRequest& request);

}  // namespace tavrik
