// The JSON builder on any text: it never fails on its own, its error is one printable line, and
// a document it accepts dumps to a text that builds the same file again. The parallel reader of
// the dump form, cut into small pieces, takes only what the general reader reads to the same bytes.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "sequence/seq_json.h"
#include "sequence/seq_file.h"
#include "sequence/seq_json_parallel.h"

namespace {

std::optional<std::string> Parallel(std::string_view json) {
  std::string out;
  const tavrik::JsonAt read = [&](long long offset, char* to, std::size_t n) {
    n = std::min(n, json.size() - static_cast<std::size_t>(offset));
    std::memcpy(to, json.data() + offset, n);
    return static_cast<long long>(n);
  };
  const tavrik::ChunkSink append = [&](const char* bytes, std::size_t n) {
    out.append(bytes, n);
    return true;
  };
  const tavrik::PatchSink patch = [&](long long at, const char* bytes, std::size_t n) {
    if (static_cast<std::size_t>(at) + n > out.size()) std::abort();  // only over bytes already written
    out.replace(static_cast<std::size_t>(at), n, bytes, n);
    return true;
  };
  if (!tavrik::ConvertDumpForm(read, static_cast<long long>(json.size()), append, patch, {.piece = 32, .threads = 2})) {
    return std::nullopt;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view json(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto store = tavrik::ParseSeqJson(json, error);
  const auto parallel = Parallel(json);
  if (parallel && (!store || *parallel != tavrik::EncodeSeqFile(*store).toStdString())) std::abort();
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
