// The JSON builder on any text: it never fails on its own, its error is one printable line, and
// a document it accepts dumps to a text that builds the same file again.

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "sequence/seq_json.h"
#include "sequence/seq_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string error;
  const auto store = tavrik::ParseSeqJson(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!store) {
    for (const char c : error) {
      if (c < 0x20 || c > 0x7e) std::abort();
    }
    if (error.empty()) std::abort();
    return 0;
  }
  const QByteArray bytes = tavrik::EncodeSeqFile(*store);
  std::ostringstream dump;
  tavrik::WriteSeqJson(dump, *store);
  const auto again = tavrik::ParseSeqJson(dump.str(), error);
  if (!again || tavrik::EncodeSeqFile(*again) != bytes) std::abort();
  return 0;
}
