// The dump form read in pieces side by side: whatever it takes it must turn into the bytes the
// general reader gives, however the input is cut, and anything it does not take is left whole
// to the general reader (which then reports the first fault as always).

#include "sequence/seq_json_parallel.h"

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
  long long readAt = -1;
  std::size_t appends = std::numeric_limits<std::size_t>::max();  // the appends that succeed
  bool patch = false;
};

// The bytes the parallel reader gives, or nothing when it leaves the document alone. Patches may
// only write over bytes already appended.
std::optional<std::string> Parallel(const std::string& json, DumpFormSplit split, Faults faults = {}) {
  std::string out;
  std::size_t appends = 0;
  const JsonAt read = [&](long long offset, char* to, std::size_t n) -> long long {
    if (faults.readAt >= 0 && offset + static_cast<long long>(n) > faults.readAt) return -1;
    n = std::min(n, json.size() - static_cast<std::size_t>(offset));
    std::memcpy(to, json.data() + offset, n);
    return static_cast<long long>(n);
  };
  const ChunkSink append = [&](const char* data, std::size_t n) {
    if (appends++ >= faults.appends) return false;
    out.append(data, n);
    return true;
  };
  const PatchSink patch = [&](long long at, const char* data, std::size_t n) {
    if (faults.patch || at < 0 || static_cast<std::size_t>(at) + n > out.size()) return false;
    out.replace(static_cast<std::size_t>(at), n, data, n);
    return true;
  };
  if (!ConvertDumpForm(read, static_cast<long long>(json.size()), append, patch, split)) return std::nullopt;
  return out;
}

// The bytes of what the general reader reads, or nothing when it finds a fault.
std::optional<std::string> General(const std::string& json) {
  std::string error;
  const auto store = ParseSeqJson(json, error);
  if (!store) return std::nullopt;
  return EncodeSeqFile(*store).toStdString();
}

std::string Dump(const SeqStore& store) {
  std::ostringstream out;
  WriteSeqJson(out, store);
  return out.str();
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

// Texts and values that leave the shortest road of the step and of the sequence, in both.
SeqStore AwkwardEverywhere() {
  SeqStore store = test::Awkward();
  store.CurSeq = 2;
  StoreStep(store, true, -1, Pose{}, "\"\\");
  return store;
}

const DumpFormSplit kSplits[] = {{7, 3}, {64, 2}, {1000, 4}, {std::size_t{1} << 20, 0}};

TEST(SeqJsonParallel, ADumpGivesTheBytesOfTheGeneralReaderHoweverItIsCut) {
  const SeqStore stores[] = {SeqStore{}, Stores(1, 0, 1), Stores(1, 1, 2), Stores(5, 12, 3), Stores(2, 90, 4),
                             AwkwardEverywhere()};
  for (const SeqStore& store : stores) {
    const std::string json = Dump(store);
    const std::string bytes = EncodeSeqFile(store).toStdString();
    ASSERT_EQ(General(json), bytes);
    for (const DumpFormSplit split : kSplits) {
      EXPECT_EQ(Parallel(json, split), bytes) << "pieces of " << split.piece << "\n" << json;
    }
  }
}

TEST(SeqJsonParallel, AnythingElseIsLeftToTheGeneralReader) {
  const std::string step = R"({"number":1,"comment":"c","values":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1]})";
  auto doc = [](const std::string& seqs) { return "{\"sequences\":[" + seqs + "]}\n"; };
  auto seq = [](const std::string& steps, const std::string& head = R"("name":"W","description":"d","spare":[0,0,0,0,0])") {
    return "{" + head + ",\"steps\":[" + steps + "]}";
  };
  auto repeat = [](const std::string& text, int n, const std::string& separator) {
    std::string all;
    for (int i = 0; i < n; ++i) all += (i > 0 ? separator : "") + text;
    return all;
  };
  std::string badValue = step;
  badValue.replace(badValue.find(",1]"), 3, ",1e39]");
  const std::string cases[] = {
      "",
      "\n",
      doc(seq(step)).substr(0, 60),                    // cut short
      doc(seq(step)) + "x",                            // something after it
      "{ \"sequences\":[]}",                           // spaced
      "{\"sequences\":[" + seq(step) + " ]}",          // spaced
      doc(seq(step) + ", " + seq(step)),               // spaced between sequences
      doc(seq(step, R"("description":"d","name":"W","spare":[0,0,0,0,0])")),  // keys in another order
      doc(seq(step, R"("name":"W","description":"d","spare":[0,0,0,0,0],"x":1)")),
      doc(seq(step, R"("name":"W","description":"d","spare":[0,0,0,0])")),
      doc(seq(step, R"("name":"W","description":"d","spare":[0,0,0,0,40000])")),
      doc(seq(step, R"("name":"W","description":"d","spare":[0,0,0,0,1.5])")),
      doc(seq(step, R"("name":"sixteen chars...","description":"d","spare":[0,0,0,0,0])")),
      doc(seq(step, R"("name":"\u0100","description":"d","spare":[0,0,0,0,0])")),
      doc(seq(step + "," + badValue)),
      doc(seq(step + "," + R"({"number":1,"comment":"c","values":[0]})")),
      doc(seq(step + "," + R"({"number":32768,"comment":"c","values":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]})")),
      doc(seq(step + "," + R"({"number":1,"values":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]})")),
      doc(seq(step) + "," + step),                      // a step where a sequence belongs
      doc(seq(seq(step))),                              // a sequence where a step belongs
      doc(seq(step)).replace(1, 0, "\"x\":0,"),
      doc(seq(repeat(step, 32768, ","))),               // more steps than a sequence holds
      doc(repeat(seq(""), 32768, ",")),                 // more sequences than a file holds
  };
  for (const std::string& json : cases) {
    for (const DumpFormSplit split : {DumpFormSplit{64, 3}, DumpFormSplit{}}) {
      EXPECT_EQ(Parallel(json, split), std::nullopt) << json.substr(0, 300);
    }
  }
  // At the limits, taken.
  for (const std::string& json : {doc(seq(repeat(step, 32767, ","))), doc(repeat(seq(""), 32767, ","))}) {
    ASSERT_TRUE(General(json).has_value());
    EXPECT_EQ(Parallel(json, {4096, 3}), General(json));
  }
}

// Every byte of a small dump broken in turn, or taken out: what the parallel reader takes, the
// general reader reads to the same bytes.
TEST(SeqJsonParallel, WhateverItTakesTheGeneralReaderReadsTheSame) {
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
  // A repeated key is refused, by either reader: a step may hold what looks like whole steps,
  // where a piece may begin.
  std::string inner;
  for (int i = 0; i < 8; ++i) {
    inner += std::string(i > 0 ? "," : "") + R"({"number":1,"comment":"c","values":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]})";
  }
  broken.push_back(json);
  broken.back().replace(broken.back().find("]}") + 1, 1, ",\"number\":[" + inner + "]}");
  ASSERT_FALSE(General(broken.back()).has_value()) << broken.back();
  int taken = 0;
  for (const std::string& text : broken) {
    for (const DumpFormSplit split : {DumpFormSplit{16, 2}, DumpFormSplit{100, 3}, DumpFormSplit{}}) {
      const auto parallel = Parallel(text, split);
      if (!parallel) continue;
      ++taken;
      EXPECT_EQ(parallel, General(text)) << text;
    }
  }
  EXPECT_GT(taken, 0);  // some changes leave a dump: another digit, a comment's letter
}

TEST(SeqJsonParallel, AFailedReadOrWriteLeavesTheDocumentToTheGeneralRoad) {
  const std::string json = Dump(Stores(2, 40, 6));
  ASSERT_TRUE(Parallel(json, {512, 2}).has_value());
  const Faults faults[] = {{.readAt = 0}, {.readAt = static_cast<long long>(json.size()) / 2}, {.appends = 0},
                           {.appends = 3}, {.patch = true}};
  for (const Faults& fault : faults) EXPECT_EQ(Parallel(json, {512, 2}, fault), std::nullopt);
}

}  // namespace
}  // namespace tavrik
