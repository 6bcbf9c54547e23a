// The JSON form turned straight into a .seq file's bytes as it is read: whatever the layout and
// however the input comes in pieces, the bytes of the store the same text reads to, and the same
// message when it reads to none.

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "awkward_store.h"
#include "sequence/seq_file.h"
#include "sequence/seq_json.h"

namespace tavrik {
namespace {

// Where reading, appending or patching fails, when it does.
struct Faults {
  std::size_t readAt = std::numeric_limits<std::size_t>::max();
  std::size_t appends = std::numeric_limits<std::size_t>::max();  // the appends that succeed
  bool patch = false;
};

struct Converted {
  bool ok = false;
  std::string bytes;  // what reached the file
  std::string error;
  long long size = 0;
};

// The input handed out `piece` bytes at a most; patches may only write over bytes appended.
Converted Convert(const std::string& json, std::size_t piece = std::size_t{1} << 20, Faults faults = {}) {
  Converted c;
  std::size_t at = 0;
  std::size_t appends = 0;
  const JsonInput input = [&](char* to, std::size_t n) -> long long {
    n = std::min({n, piece, json.size() - at});
    if (at + n > faults.readAt) return -1;
    std::memcpy(to, json.data() + at, n);
    at += n;
    return static_cast<long long>(n);
  };
  const ChunkSink append = [&](const char* data, std::size_t n) {
    if (appends++ >= faults.appends) return false;
    c.bytes.append(data, n);
    return true;
  };
  const PatchSink patch = [&](long long offset, const char* data, std::size_t n) {
    if (faults.patch || offset < 0 || static_cast<std::size_t>(offset) + n > c.bytes.size()) return false;
    c.bytes.replace(static_cast<std::size_t>(offset), n, data, n);
    return true;
  };
  c.ok = ConvertSeqJson(input, append, patch, c.error, c.size);
  return c;
}

std::string Dump(const SeqStore& store) {
  std::ostringstream out;
  WriteSeqJson(out, store);
  return out.str();
}

// The same document with every token on its own line, indented by one space a level.
std::string Indented(const std::string& json) {
  std::string out;
  int depth = 0;
  bool inText = false;
  auto line = [&] { out += '\n' + std::string(static_cast<std::size_t>(depth), ' '); };
  for (std::size_t i = 0; i < json.size(); ++i) {
    const char c = json[i];
    if (inText) {
      out += c;
      if (c == '\\') out += json[++i];
      else if (c == '"') inText = false;
    } else if (c == '{' || c == '[') {
      out += c;
      ++depth;
      line();
    } else if (c == '}' || c == ']') {
      --depth;
      line();
      out += c;
    } else if (c == ',') {
      out += c;
      line();
    } else if (c == ':') {
      out += ": ";
    } else {
      if (c == '"') inText = true;
      out += c;
    }
  }
  return out;
}

SeqStore Stores(int seqs, int steps, unsigned seed) {
  std::mt19937 random(seed);
  SeqStore store;
  for (int s = 0; s < seqs; ++s) {
    AddSeq(store, "Seq " + std::to_string(s), s % 2 == 0 ? "even" : "");
    store.CurSeq = static_cast<int16_t>(s + 1);
    for (int k = 0; k < (s % 3 == 1 ? 0 : steps); ++k) {  // every third sequence without steps
      StoreStep(store, true, -1, Pose{}, "step " + std::to_string(k));
      auto& values = store.Seqs.back().Steps.back().Values;
      for (std::size_t i = 0; i < values.size(); i += 1 + random() % 4) {
        values[i] = random() % 5 == 0 ? std::bit_cast<float>(static_cast<uint32_t>(random()))  // NaNs among them
                                      : static_cast<float>(static_cast<int>(random() % 36000) - 18000) / 100.0f;
      }
    }
  }
  return store;
}

// Texts that need escapes, characters beyond ASCII, NaNs and negative zero.
SeqStore AwkwardEverywhere() {
  SeqStore store = test::Awkward();
  store.CurSeq = 2;
  StoreStep(store, true, -1, Pose{}, "\"\\");
  return store;
}

TEST(SeqJsonBuild, AnyLayoutGivesTheStoresBytesHoweverTheInputIsCut) {
  const SeqStore stores[] = {SeqStore{}, Stores(1, 0, 1), Stores(1, 1, 2), Stores(5, 12, 3), Stores(2, 90, 4),
                             AwkwardEverywhere()};
  for (const SeqStore& store : stores) {
    const std::string bytes = EncodeSeqFile(store).toStdString();
    for (const std::string& json : {Dump(store), Indented(Dump(store))}) {
      for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{1000}, std::size_t{1} << 20}) {
        const Converted c = Convert(json, piece);
        EXPECT_TRUE(c.ok) << c.error << "\n" << json;
        EXPECT_EQ(c.bytes, bytes) << "pieces of " << piece << "\n" << json;
        EXPECT_EQ(c.size, static_cast<long long>(bytes.size()));
      }
    }
  }
  // Keys in another order: the sequence's block is complete only after its steps.
  const std::string reordered =
      R"({"sequences":[{"steps":[{"values":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,2.5],"comment":"c","number":7}],)"
      R"("spare":[1,2,3,4,5],"description":"d","name":"W"}]})";
  std::string error;
  const auto store = ParseSeqJson(reordered, error);
  ASSERT_TRUE(store) << error;
  EXPECT_EQ(store->Seqs[1].Steps[1].Values[17], 2.5f);
  EXPECT_EQ(Convert(reordered, 5).bytes, EncodeSeqFile(*store).toStdString());
}

// Every byte of a small dump broken in turn, or taken out: the file and the store read the same,
// or fail with the same message.
TEST(SeqJsonBuild, ABrokenDocumentGivesTheStoresBytesOrItsMessage) {
  const std::string json = Dump(Stores(3, 2, 5));
  std::vector<std::string> broken;
  for (std::size_t i = 0; i < json.size(); ++i) {
    for (const char c : std::string("0.\",{] \\")) {
      if (json[i] == c) continue;
      broken.push_back(json);
      broken.back()[i] = c;
    }
    broken.push_back(json);
    broken.back().erase(i, 1);
  }
  int read = 0;
  for (const std::string& text : broken) {
    std::string error;
    const auto store = ParseSeqJson(text, error);
    const Converted c = Convert(text, 64);
    EXPECT_EQ(c.ok, store.has_value()) << text;
    EXPECT_EQ(c.error, error) << text;
    if (store && c.ok) {
      ++read;
      EXPECT_EQ(c.bytes, EncodeSeqFile(*store).toStdString()) << text;
    }
  }
  EXPECT_GT(read, 0);  // some changes leave a document: another digit, a comment's letter
}

// A failed read says nothing; a failed write stops the writing but not the reading, so the size
// is known and a fault in the JSON after it is still the one reported.
TEST(SeqJsonBuild, AFailedReadOrWriteIsToldApartFromAFaultInTheJson) {
  const SeqStore store = Stores(3, 8000, 6);  // more than one piece of output, so the count is patched
  const std::string json = Dump(store);
  const auto size = static_cast<long long>(EncodeSeqFile(store).size());
  const Faults faults[] = {{.readAt = 0}, {.readAt = json.size() / 2}, {.appends = 0}, {.patch = true}};
  for (const Faults& fault : faults) {
    const Converted c = Convert(json, 4096, fault);
    EXPECT_FALSE(c.ok);
    EXPECT_EQ(c.error, "");
    if (fault.readAt > json.size()) {
      EXPECT_EQ(c.size, size);
    }
  }
  std::string broken = json;
  broken.insert(broken.size() - 3, "x");
  const Converted c = Convert(broken, 4096, {.appends = 0});
  EXPECT_FALSE(c.ok);
  EXPECT_NE(c.error.find("malformed JSON"), std::string::npos) << c.error;
}

}  // namespace
}  // namespace tavrik
