// The JSON builder on any text: it never fails on its own, its error is one printable line, and
// a document it accepts dumps to a text that builds the same file again. Read in small pieces
// straight into the file's bytes, the text gives the same bytes or the same message.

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

namespace {

// The file's bytes, read 7 bytes at a time; `error` as the reader says.
std::optional<std::string> Convert(std::string_view json, std::string& error) {
  std::string out;
  std::size_t at = 0;
  const tavrik::JsonInput input = [&](char* to, std::size_t n) {
    n = std::min({n, std::size_t{7}, json.size() - at});
    std::memcpy(to, json.data() + at, n);
    at += n;
    return static_cast<long long>(n);
  };
  const tavrik::ChunkSink append = [&](const char* bytes, std::size_t n) {
    out.append(bytes, n);
    return true;
  };
  const tavrik::PatchSink patch = [&](long long offset, const char* bytes, std::size_t n) {
    if (static_cast<std::size_t>(offset) + n > out.size()) std::abort();  // only over bytes already written
    out.replace(static_cast<std::size_t>(offset), n, bytes, n);
    return true;
  };
  long long size = 0;
  if (!tavrik::ConvertSeqJson(input, append, patch, error, size)) return std::nullopt;
  if (size != static_cast<long long>(out.size())) std::abort();
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view json(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto store = tavrik::ParseSeqJson(json, error);
  std::string convertError;
  const auto converted = Convert(json, convertError);
  if (converted.has_value() != store.has_value() || convertError != error) std::abort();
  if (converted && *converted != tavrik::EncodeSeqFile(*store).toStdString()) std::abort();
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
