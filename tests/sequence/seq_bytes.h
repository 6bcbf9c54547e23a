#pragma once
// Little-endian .seq file bytes written by hand, independent of the writer under test.

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include "servo/servo_table.h"

namespace tavrik::test {

struct Bytes {
  std::string b;
  Bytes& I16(int v) {
    b += static_cast<char>(v & 0xFF);
    b += static_cast<char>((v >> 8) & 0xFF);
    return *this;
  }
  Bytes& Text(std::string t) {
    t.resize(15, ' ');
    b += t;
    return *this;
  }
  Bytes& Raw(std::string_view t) {
    b += t;
    return *this;
  }
  Bytes& F32(float v) {
    const auto u = std::bit_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) b += static_cast<char>((u >> (8 * i)) & 0xFF);
    return *this;
  }
  // A sequence block; `spares` are Spare1..Spare5.
  Bytes& Seq(int stepCount, std::string name = "S", std::string desc = "D", std::array<int, 5> spares = {}) {
    return I16(spares[0]).I16(spares[1]).I16(spares[2]).I16(spares[3]).I16(stepCount).I16(spares[4]).Text(name).Text(
        desc);
  }
  // A step block whose LF femur holds `femur`, every other value 0.
  Bytes& Step(int number, std::string comment = "c", float femur = 0) {
    I16(number).Text(std::move(comment));
    for (int i = 0; i < kServoCount; ++i) F32(i == FemurIndex(LF) ? femur : 0.0f);
    return *this;
  }
};

}  // namespace tavrik::test
