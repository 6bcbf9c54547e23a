#include "common/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrik {
namespace {

// The edges of each length, and every way bytes can fail to be one well-formed character.
TEST(Utf8, OnlyTheShortestFormOfAScalarValueIsACharacter) {
  const struct {
    std::string bytes;
    char32_t expected;  // 0xFFFFFFFF: not UTF-8
  } cases[] = {
      {"A", U'A'},
      {"\x7f", 0x7F},
      {"\xc2\x80", 0x80},
      {"\xc3\xa9", 0xE9},
      {"\xdf\xbf", 0x7FF},
      {"\xe0\xa0\x80", 0x800},
      {"\xed\x9f\xbf", 0xD7FF},
      {"\xee\x80\x80", 0xE000},
      {"\xef\xbf\xbf", 0xFFFF},
      {"\xf0\x90\x80\x80", 0x10000},
      {"\xf4\x8f\xbf\xbf", 0x10FFFF},
      // Overlong: '/' as two, three and four bytes, ')' as three, U+07FF as three, U+FFFF as four.
      {"\xc0\xaf", 0xFFFFFFFF},
      {"\xc1\xbf", 0xFFFFFFFF},
      {"\xe0\x80\xaf", 0xFFFFFFFF},
      {"\xe0\x80\xa9", 0xFFFFFFFF},
      {"\xe0\x9f\xbf", 0xFFFFFFFF},
      {"\xf0\x80\x80\xaf", 0xFFFFFFFF},
      {"\xf0\x8f\xbf\xbf", 0xFFFFFFFF},
      // Surrogates, high and low.
      {"\xed\xa0\x80", 0xFFFFFFFF},
      {"\xed\xaf\xbf", 0xFFFFFFFF},
      {"\xed\xb0\x80", 0xFFFFFFFF},
      {"\xed\xbf\xbf", 0xFFFFFFFF},
      // Beyond U+10FFFF, and lead bytes that start nothing.
      {"\xf4\x90\x80\x80", 0xFFFFFFFF},
      {"\xf7\xbf\xbf\xbf", 0xFFFFFFFF},
      {"\xf8\x88\x80\x80\x80", 0xFFFFFFFF},
      {"\xff", 0xFFFFFFFF},
      {"\x80", 0xFFFFFFFF},
      // Cut short, a wrong continuation, or one byte too many.
      {"\xc3", 0xFFFFFFFF},
      {"\xe2\x82", 0xFFFFFFFF},
      {"\xc3\x28", 0xFFFFFFFF},
      {"\xe2\x28\xa1", 0xFFFFFFFF},
      {"\xc3\xa9\x80", 0xFFFFFFFF},
      {"", 0xFFFFFFFF},
  };
  for (const auto& c : cases) {
    const auto cp = DecodeUtf8Char(c.bytes);
    if (c.expected == 0xFFFFFFFF) {
      EXPECT_FALSE(cp.has_value()) << testing::PrintToString(c.bytes);
    } else {
      ASSERT_TRUE(cp.has_value()) << testing::PrintToString(c.bytes);
      EXPECT_EQ(static_cast<uint32_t>(*cp), static_cast<uint32_t>(c.expected)) << testing::PrintToString(c.bytes);
    }
    if (!c.bytes.empty() && cp) {
      EXPECT_EQ(Utf8Length(static_cast<unsigned char>(c.bytes[0])), static_cast<int>(c.bytes.size()));
    }
  }
}

}  // namespace
}  // namespace tavrik
