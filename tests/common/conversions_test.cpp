/*
 * Checks the conversions between text and numbers, from lenient reading and rounding to saturating
 * integers, and the ways floats and doubles are written. The display forms limit the digits and
 * drop the sign of zero, while the round-trip form has to give back the same float. The last test
 * covers the fixed 15-character text.
 */
#include "common/conversions.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>

#include "common/fixed_text.h"

namespace tavrik {
namespace {

TEST(LeadingNumber, ReadsTheNumberAtTheStartOfAText) {
  // Blanks in front are skipped and reading stops at the first character that does not fit, so an
  // unfinished exponent is dropped and "2e+" gives 2. No number at all gives 0, as does a value
  // too small for a double.
  const struct {
    const char* text;
    double expected;
  } cases[] = {
      {"2.5", 2.5},     {"3.5", 3.5},   {"-0.5", -0.5},  {"38400x", 38400}, {"abc", 0},   {"", 0},
      {" 7", 7},        {"7x", 7},      {"+12", 12},     {"-", 0},          {".", 0},     {".5", 0.5},
      {"5.", 5},        {"1e3", 1000},  {"1E-2", 0.01},  {"2e", 2},         {"2e+", 2},   {"x7", 0},
      {"12,5", 12},     {"\t-3", -3},   {"1.2.3", 1.2},  {"0x10", 0},       {"--1", 0},   {"1e-400", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.expected) << '"' << c.text << '"';
  EXPECT_TRUE(std::isinf(LeadingNumber("1e999")));
  EXPECT_LT(LeadingNumber("-1e999"), 0);
}

TEST(RoundHalfEven, TakesHalvesToTheEvenNeighbour) {
  // 0.49999999999999994 is the largest double below a half; adding 0.5 and cutting off would give
  // 1. 1e300 fits no integer type, so rounding must not pass through one.
  const struct {
    double value;
    double expected;
  } cases[] = {{2.5, 2}, {3.5, 4}, {-0.5, -0.0}, {-1.5, -2}, {-2.5, -2}, {0.49999999999999994, 0},
               {12.5, 12}, {13.5, 14}, {2.5000001, 3}, {1e300, 1e300}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.expected) << c.value;
  // -0.0 equals 0.0 in the comparison above, so the sign needs its own check.
  EXPECT_TRUE(std::signbit(RoundHalfEven(-0.5)));
}

// Values are rounded half to even and then held at the limits of the type, so even infinity gives
// the largest number. Not-a-number becomes 0.
TEST(WholeNumbers, SaturateAtTheirTypesLimits) {
  EXPECT_EQ(TextToInt16("2.5"), 2);
  EXPECT_EQ(TextToInt16("3.5"), 4);
  EXPECT_EQ(TextToInt16("-0.5"), 0);
  EXPECT_EQ(TextToInt16("abc"), 0);
  EXPECT_EQ(TextToInt16("40000"), 32767);
  EXPECT_EQ(TextToInt16("-40000"), -32768);
  EXPECT_EQ(TextToInt16("32767.4"), 32767);
  EXPECT_EQ(TextToInt32("38400x"), 38400);
  EXPECT_EQ(TextToInt32("99999999999"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(TextToInt32("1e999"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(ToInt16(std::nan("")), 0);
  EXPECT_EQ(IntToText(-15), "-15");
  EXPECT_EQ(IntToText(0), "0");
}

TEST(FloatToText, ShortestFormWithAtMostSevenDigits) {
  // Seven digits hold 1234567 as it is, but 12345678 turns into 1.234568E+07. Small values change
  // to the exponent form between 0.0001 and 1E-05.
  const struct {
    float value;
    const char* expected;
  } cases[] = {
      {45.0f, "45"},         {12.5f, "12.5"},         {-7.25f, "-7.25"},    {0.0f, "0"},
      {-0.0f, "0"},          {1.0f / 3, "0.3333333"}, {0.1f, "0.1"},        {1234567.0f, "1234567"},
      {12345678.0f, "1.234568E+07"},                  {1e20f, "1E+20"},     {1e-5f, "1E-05"},
      {0.0001f, "0.0001"},   {-45.53333f, "-45.53333"}, {3.4028235e38f, "3.402823E+38"},
      {1.4e-45f, "1E-45"}, {2500.0f, "2500"}, {-0.5f, "-0.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToText(c.value), c.expected) << c.value;
  EXPECT_EQ(FloatToText(12.5f, ","), "12,5");
  EXPECT_EQ(FloatToText(std::numeric_limits<float>::infinity()), "inf");
  EXPECT_EQ(FloatToText(-std::numeric_limits<float>::infinity()), "-inf");
  EXPECT_EQ(FloatToText(std::numeric_limits<float>::quiet_NaN()), "nan");
}

TEST(DoubleToText, ShortestFormWithAtMostFifteenDigits) {
  // 0.1 * 3 is 0.30000000000000004 as a double; fifteen digits hide the error.
  const struct {
    double value;
    const char* expected;
  } cases[] = {{4.5, "4.5"},
               {0.1 * 3, "0.3"},
               {91.8497690606, "91.8497690606"},
               {1.0 / 3, "0.333333333333333"},
               {1e20, "1E+20"},
               {-2500, "-2500"},
               {-0.0, "0"}};
  for (const auto& c : cases) EXPECT_EQ(DoubleToText(c.value), c.expected) << c.value;
  EXPECT_EQ(DoubleToText(0.45, ","), "0,45");
}

TEST(FloatToRoundTripText, ReadsBackToTheSameFloat) {
  EXPECT_EQ(FloatToRoundTripText(-0.0f), "-0");
  EXPECT_EQ(FloatToRoundTripText(0.0f), "0");
  EXPECT_EQ(FloatToRoundTripText(12.5f), "12.5");
  EXPECT_EQ(FloatToRoundTripText(0.1f), "0.1");
  // 2^24 + 1 has no float of its own: the literal is already 16777216 before the call.
  EXPECT_EQ(FloatToRoundTripText(16777217.0f), "16777216");
  // Compared as text because not-a-number is unequal to itself, so it cannot join the loop below.
  EXPECT_EQ(FloatToRoundTripText(std::numeric_limits<float>::quiet_NaN()), "nan");
  for (float v : {1.0f / 3, 3.4028235e38f, 1.4e-45f, -123.456f, 1e-10f}) {
    const std::string text = FloatToRoundTripText(v);
    float back = 0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    EXPECT_EQ(back, v) << text;
  }
}

TEST(FixedText15, KeepsFifteenCharactersPaddedWithSpaces) {
  // A text that was never set holds 15 zero bytes, not spaces. Trimming removes spaces only, so
  // they survive it, as the last check shows.
  FixedText15 never;
  EXPECT_EQ(never.Raw(), std::string(15, '\0'));
  EXPECT_EQ(FixedText15::From("Walk").Raw(), "Walk           ");
  EXPECT_EQ(FixedText15::From("A name of 21 chars...").Raw(), "A name of 21 ch");
  EXPECT_EQ(FixedText15::From("  Walk").Trimmed(), "Walk");
  EXPECT_EQ(FixedText15::From("").Raw(), std::string(15, ' '));
  EXPECT_EQ(never.Trimmed(), std::string(15, '\0'));
}

}  // namespace
}  // namespace tavrik
