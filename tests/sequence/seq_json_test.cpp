// Reading values of the JSON form: a step as dump writes it takes a shorter road than one
// written any other way, and both must give the float the general conversion gives.

#include "sequence/seq_json.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <random>
#include <string>
#include <vector>

namespace tavrik {
namespace {

// One sequence whose steps hold the given value texts, 18 to a step, as dump writes them or
// with spaces around every token.
std::string Document(const std::vector<std::string>& values, bool spaced) {
  const std::string sep = spaced ? " , " : ",";
  std::string steps;
  for (std::size_t i = 0; i < values.size(); i += kServoCount) {
    if (i > 0) steps += sep;
    steps += spaced ? "{ \"number\" : 1 , \"comment\" : \"c\" , \"values\" : [ " : "{\"number\":1,\"comment\":\"c\",\"values\":[";
    for (std::size_t k = 0; k < kServoCount; ++k) {
      if (k > 0) steps += sep;
      steps += i + k < values.size() ? values[i + k] : "0";
    }
    steps += spaced ? " ] }" : "]}";
  }
  return R"({"sequences":[{"name":"W","description":"d","spare":[0,0,0,0,0],"steps":[)" + steps + "]}]}";
}

TEST(SeqJson, EveryValueIsTheFloatOfTheGeneralConversionHoweverTheStepIsWritten) {
  std::vector<std::string> texts = {
      "0", "-0", "0.0", "-0.000", "1", "-1", "0.1", "0.14285715", "0.85714287", "1.1428572", "12.5", "-90",
      "16777216", "16777217", "16777218", "33554434", "33554435", "9007199254740993", "9007199254740992",
      "1234567890123456789", "0.1234567890123456789", "123456789012345678901234", "1e-45", "1.4e-45",
      "3.4028235e+38", "1E10", "1e-10", "2.5e-3", "7e22", "1.17549435e-38", "0.000000000000000000001",
      "1.50000000000000000000", "4503599627370497.5", "0.3333333432674408",
  };
  std::mt19937 random(7);
  char text[64];
  for (int i = 0; i < 3000; ++i) {
    const float f = std::bit_cast<float>(static_cast<uint32_t>(random()) & 0xbfffffffu);  // finite: exponent below max
    for (const auto format : {std::chars_format::general, std::chars_format::fixed}) {
      const auto r = std::to_chars(text, text + sizeof text, f, format);
      if (r.ec == std::errc()) texts.emplace_back(text, r.ptr);
    }
  }
  for (const bool spaced : {false, true}) {
    std::string error;
    const auto store = ParseSeqJson(Document(texts, spaced), error);
    ASSERT_TRUE(store.has_value()) << error;
    const auto& steps = store->Seqs[1].Steps;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      float want = 0;
      std::from_chars(texts[i].data(), texts[i].data() + texts[i].size(), want);
      const float got = steps[1 + i / kServoCount].Values[i % kServoCount];
      EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(want)) << texts[i] << (spaced ? " spaced" : "");
    }
  }
}

// A step read in pieces, its end beyond the buffer of the reader, reads the same.
TEST(SeqJson, AStepAcrossTheEndOfAReadReadsTheSame) {
  std::vector<std::string> texts(kServoCount * 20000, "0.85714287");
  const std::string json = Document(texts, false);
  std::size_t at = 0;
  std::string error;
  const auto store = ReadSeqJson(
      [&](char* to, std::size_t n) {
        n = std::min(n, json.size() - at);
        std::copy_n(json.data() + at, n, to);
        at += n;
        return static_cast<long long>(n);
      },
      error);
  ASSERT_TRUE(store.has_value()) << error;
  ASSERT_EQ(store->Seqs[1].StepCount, 20000);
  for (const auto& step : store->Seqs[1].Steps) {
    if (&step == &store->Seqs[1].Steps[0]) continue;
    for (const float v : step.Values) ASSERT_EQ(v, 0.85714287f);
  }
}

}  // namespace
}  // namespace tavrik

namespace tavrik {
namespace {

// Steps written as dump writes them but wrong, or right in ways the shorter road does not take.
TEST(SeqJson, AStepInTheDumpFormIsCheckedLikeAnyOther) {
  const std::string values = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";  // 17
  auto step = [&](const std::string& number, const std::string& comment, const std::string& list) {
    return R"({"sequences":[{"name":"W","description":"d","spare":[0,0,0,0,0],"steps":[{"number":)" + number +
           ",\"comment\":\"" + comment + "\",\"values\":[" + list + "]}]}]}";
  };
  const struct {
    std::string json;
    const char* error;  // empty: read, and the comment is `comment`
    const char* comment;
  } cases[] = {
      {step("1", "fifteen chars..", values + ",1"), "", "fifteen chars.."},
      {step("1", "sixteen chars...", values + ",1"), "sequence 1, step 1: \"comment\" has more than 15 characters", ""},
      {step("1", "\\u00e9t\\u00e9", values + ",1"), "", "\xe9t\xe9            "},
      {step("1", "\\u0100", values + ",1"), "sequence 1, step 1: \"comment\" holds a character beyond Latin-1", ""},
      {step("32768", "c", values + ",1"), "sequence 1, step 1, number: expected a whole number from -32768 to 32767", ""},
      {step("1.0", "c", values + ",1"), "sequence 1, step 1, number: expected a whole number from -32768 to 32767", ""},
      {step("1", "c", values + ",1e39"), "sequence 1, step 1, value 18: the number 1e39 does not fit a 32-bit float", ""},
      {step("1", "c", values), "sequence 1, step 1: \"values\" must hold 18 values", ""},
      {step("1", "c", values + ",1,2"), "sequence 1, step 1: \"values\" must hold 18 values", ""},
      {step("1", "c", values + ",01"), "malformed JSON at line 1, column 145: expected ',' or ']'", ""},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto store = ParseSeqJson(c.json, error);
    EXPECT_EQ(error, c.error) << c.json;
    if (*c.error == '\0' && store) {
      EXPECT_EQ(store->Seqs[1].Steps[1].Comment.Raw(), c.comment) << c.json;
    }
  }
}

// A text must be strict UTF-8: a character written overlong (so "/" could hide as C0 AF), an
// encoded surrogate or a code point beyond U+10FFFF is "not UTF-8" where it starts, never a
// character, nor one beyond Latin-1.
TEST(SeqJson, ATextThatIsNotStrictUtf8IsMalformedWhereItsCharacterStarts) {
  // The name starts at column 24.
  const auto doc = [](const std::string& name) {
    return R"({"sequences":[{"name":")" + name + R"(","description":"d","spare":[0,0,0,0,0],"steps":[]}]})";
  };
  const struct {
    std::string name;
    const char* error;  // empty: read, and the name's first bytes are `stored`
    const char* stored;
  } cases[] = {
      {"a\xc3\xa9", "", "a\xe9"},
      {"\xc2\x80", "", "\x80"},
      {"\xc3\xbf", "", "\xff"},
      {"\xc4\x80", "sequence 1: \"name\" holds a character beyond Latin-1", ""},
      {"\xf4\x8f\xbf\xbf", "sequence 1: \"name\" holds a character beyond Latin-1", ""},
      {"a\xc0\xaf", "malformed JSON at line 1, column 25: the text is not UTF-8", ""},
      {"\xe0\x80\xa9", "malformed JSON at line 1, column 24: the text is not UTF-8", ""},
      {"\xf0\x80\x80\xaf", "malformed JSON at line 1, column 24: the text is not UTF-8", ""},
      {"\xed\xa0\x80", "malformed JSON at line 1, column 24: the text is not UTF-8", ""},
      {"\xed\xbf\xbf", "malformed JSON at line 1, column 24: the text is not UTF-8", ""},
      {"ab\xf4\x90\x80\x80", "malformed JSON at line 1, column 26: the text is not UTF-8", ""},
      {"\xf5\x80\x80\x80", "malformed JSON at line 1, column 24: the text is not UTF-8", ""},
      {"\x80", "malformed JSON at line 1, column 24: the text is not UTF-8", ""},
      {"\xc3(", "malformed JSON at line 1, column 24: the text is not UTF-8", ""},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto store = ParseSeqJson(doc(c.name), error);
    EXPECT_EQ(error, c.error) << testing::PrintToString(c.name);
    if (*c.error == '\0') {
      ASSERT_TRUE(store) << testing::PrintToString(c.name);
      EXPECT_TRUE(store->Seqs[1].Name.Raw().starts_with(c.stored)) << testing::PrintToString(c.name);
    }
  }
}

// A key given twice leaves which value was meant unknown: malformed, at the second one, wherever
// it is and whichever value it has.
TEST(SeqJson, AKeyGivenTwiceIsMalformed) {
  const std::string values = R"("values":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0])";
  const std::string step = R"({"number":1,"comment":"c",)" + values + "}";
  const auto seq = [](const std::string& inside) {
    return R"({"name":"W","description":"d","spare":[0,0,0,0,0],"steps":[)" + inside + "]}";
  };
  const struct {
    std::string json;
    const char* key;
  } cases[] = {
      {R"({"sequences":[],"sequences":[]})", "sequences"},
      {R"({"sequences":[{"name":"W","name":"W","description":"d","spare":[0,0,0,0,0],"steps":[]}]})", "name"},
      {R"({"sequences":[{"name":"W","description":"d","spare":[0,0,0,0,0],"steps":[],"spare":[1,1,1,1,1]}]})", "spare"},
      {R"({"sequences":[)" + seq(R"({"number":1,"comment":"c","number":2,)" + values + "}") + "]}", "number"},
      {R"({"sequences":[)" + seq(R"({"number":1,"comment":"c",)" + values + "," + values + "}") + "]}", "values"},
      {R"({"sequences":[)" + seq(step + R"(,{"comment":"c","number":1,"comment":1,)" + values + "}") + "]}", "comment"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseSeqJson(c.json, error).has_value()) << c.json;
    EXPECT_TRUE(error.starts_with("malformed JSON at line 1, column ")) << error;
    EXPECT_TRUE(error.ends_with(std::string(": the key \"") + c.key + "\" comes twice")) << error;
  }
}

}  // namespace
}  // namespace tavrik
