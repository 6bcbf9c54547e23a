// The .seq reader on any bytes: the check and the decoding never fail on their own, and a file
// that checks out encodes back to the same bytes up to what its counts announce.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sequence/seq_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const tavrik::SeqFileCheck check = tavrik::CheckSeqFile(bytes);
  if (!check.ok) return 0;
  if (check.dataBytes + check.ignoredBytes != static_cast<long long>(size)) std::abort();
  const tavrik::SeqStore store = tavrik::DecodeSeqFile(bytes);
  const QByteArray again = tavrik::EncodeSeqFile(store);
  if (std::string_view(again.constData(), static_cast<std::size_t>(again.size())) !=
      bytes.substr(0, static_cast<std::size_t>(check.dataBytes))) {
    std::abort();
  }
  return 0;
}
