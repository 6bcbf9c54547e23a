#pragma once
// An output stream whose bytes go to a ChunkSink in pieces of a megabyte, so text formatted with
// << can be written through WriteFileAtomically without being held whole. A sink that refuses a
// piece makes the stream fail (badbit); nothing more is handed to it.

#include <ostream>
#include <streambuf>
#include <vector>

#include "common/atomic_file.h"

namespace tavrik {

class ChunkStream : public std::ostream {
 public:
  explicit ChunkStream(ChunkSink sink) : std::ostream(nullptr), buffer_(std::move(sink)) { rdbuf(&buffer_); }

 private:
  class Buffer : public std::streambuf {
   public:
    explicit Buffer(ChunkSink sink) : sink_(std::move(sink)), bytes_(std::size_t{1} << 20) {
      setp(bytes_.data(), bytes_.data() + bytes_.size());
    }

   protected:
    int_type overflow(int_type c) override {
      if (!Hand()) return traits_type::eof();
      if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
      }
      return traits_type::not_eof(c);
    }
    int sync() override { return Hand() ? 0 : -1; }

   private:
    bool Hand() {
      const auto n = static_cast<std::size_t>(pptr() - pbase());
      if (ok_ && n > 0) ok_ = sink_(pbase(), n);
      setp(bytes_.data(), bytes_.data() + bytes_.size());
      return ok_;
    }
    ChunkSink sink_;
    std::vector<char> bytes_;
    bool ok_ = true;
  };
  Buffer buffer_;
};

}  // namespace tavrik
