// .seq files of about 100 MB against plain copies of the same bytes, their JSON form read in
// memory, and the step list of a sequence of 32767 steps.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTreeView>
#include <cstring>
#include <sstream>
#include <unistd.h>

#include "app/form1.h"
#include "app/qt_platform.h"
#include "sequence/seq_file.h"
#include "sequence/seq_json.h"
#include "sequence/step_list_model.h"

namespace {

using namespace tavrik;

constexpr int kMaxSteps = 32767;

// 35 sequences of 32767 steps: 102 MB.
const SeqStore& BigStore() {
  static const SeqStore store = [] {
    SeqStore s;
    Pose pose;
    for (int q = 0; q < 35; ++q) {
      AddSeq(s, "Walk " + std::to_string(q), "long");
      s.CurSeq = s.SeqCount;
      SeqRecord& seq = s.Seqs.back();
      seq.Steps.reserve(kMaxSteps + 1);
      for (int k = 0; k < kMaxSteps; ++k) {
        pose.CoxaAngle[k % 4] = static_cast<float>(k) / 7.0f;
        StoreStep(s, true, -1, pose, "step");
      }
    }
    return s;
  }();
  return store;
}

QTemporaryDir& Folder() {
  static QTemporaryDir dir;
  return dir;
}

const QString& BigFile() {
  static const QString path = [] {
    const QString p = Folder().filePath("big.seq");
    WriteSeqFile(p, BigStore());
    return p;
  }();
  return path;
}

void SetBytes(benchmark::State& state) {
  state.SetBytesProcessed(state.iterations() * QFile(BigFile()).size());
}

void BM_WriteSeqFile(benchmark::State& state) {
  const QString target = Folder().filePath("written.seq");
  for (auto _ : state) benchmark::DoNotOptimize(WriteSeqFile(target, BigStore()));
  SetBytes(state);
}
BENCHMARK(BM_WriteSeqFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same bytes written plainly: no encoding, no temporary file, no flush to disk.
void BM_WritePlainBytes(benchmark::State& state) {
  const QByteArray bytes = EncodeSeqFile(BigStore());
  const QString target = Folder().filePath("plain.seq");
  for (auto _ : state) {
    QFile file(target);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    benchmark::DoNotOptimize(file.write(bytes));
  }
  SetBytes(state);
}
BENCHMARK(BM_WritePlainBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same, flushed to disk as a save is.
void BM_WritePlainBytesSynced(benchmark::State& state) {
  const QByteArray bytes = EncodeSeqFile(BigStore());
  const QString target = Folder().filePath("synced.seq");
  for (auto _ : state) {
    QFile file(target);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
    file.flush();
    benchmark::DoNotOptimize(::fsync(file.handle()));
  }
  SetBytes(state);
}
BENCHMARK(BM_WritePlainBytesSynced)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EncodeSeqFile(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(EncodeSeqFile(BigStore()));
  SetBytes(state);
}
BENCHMARK(BM_EncodeSeqFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CopyFile(benchmark::State& state) {
  const QString target = Folder().filePath("copy.seq");
  for (auto _ : state) {
    QFile::remove(target);
    benchmark::DoNotOptimize(QFile::copy(BigFile(), target));
  }
  SetBytes(state);
}
BENCHMARK(BM_CopyFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// The big store as dump writes it, about 135 MB.
const std::string& BigJson() {
  static const std::string json = [] {
    std::ostringstream out;
    WriteSeqJson(out, BigStore());
    return out.str();
  }();
  return json;
}

// The JSON form read in memory into a store...
void BM_ParseSeqJson(benchmark::State& state) {
  const std::string& json = BigJson();
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(ParseSeqJson(json, error));
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(json.size()));
}
BENCHMARK(BM_ParseSeqJson)->Unit(benchmark::kMillisecond)->UseRealTime();

// ...and into the file's bytes in memory, as build does.
void BM_ConvertSeqJson(benchmark::State& state) {
  const std::string& json = BigJson();
  std::string out;
  std::size_t at = 0;
  const JsonInput input = [&](char* to, std::size_t n) {
    n = std::min(n, json.size() - at);
    std::memcpy(to, json.data() + at, n);
    at += n;
    return static_cast<long long>(n);
  };
  const ChunkSink append = [&](const char* data, std::size_t n) {
    out.append(data, n);
    return true;
  };
  const PatchSink patch = [&](long long offset, const char* data, std::size_t n) {
    out.replace(static_cast<std::size_t>(offset), n, data, n);
    return true;
  };
  std::string error;
  long long size = 0;
  for (auto _ : state) {
    out.clear();
    at = 0;
    benchmark::DoNotOptimize(ConvertSeqJson(input, append, patch, error, size));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(json.size()));
}
BENCHMARK(BM_ConvertSeqJson)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadSeqFile(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadSeqFile(BigFile()).store->SeqCount);
  SetBytes(state);
}
BENCHMARK(BM_ReadSeqFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadPlainBytes(benchmark::State& state) {
  for (auto _ : state) {
    QFile file(BigFile());
    file.open(QIODevice::ReadOnly);
    benchmark::DoNotOptimize(file.readAll().size());
  }
  SetBytes(state);
}
BENCHMARK(BM_ReadPlainBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

// The model alone: a reset and the texts of the rows a list shows at once.
void BM_StepListModelReset(benchmark::State& state) {
  const SeqStore& store = BigStore();
  StepListModel model(store);
  for (auto _ : state) {
    model.ShowSequence(1);
    for (int row = 0; row < 30; ++row) {
      for (int column = 0; column < kStepListColumnCount; ++column) {
        benchmark::DoNotOptimize(model.data(model.index(row, column)));
      }
    }
  }
}
BENCHMARK(BM_StepListModelReset)->Unit(benchmark::kMicrosecond);

// RefreshStepList on the main window, shown offscreen, with the list laid out and painted each time.
void BM_RefreshStepList(benchmark::State& state) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "tavrik_bench";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  QtPlatform platform;
  Form1 form(platform);
  {
    SequenceDocument::Edit edit(form.app().document(), {});
    SeqStore& store = edit.store();
    store = BigStore();
    store.CurSeq = 1;
    SeqRecord& seq = store.Seqs[1];  // the first steps only, to compare with a short list
    seq.StepCount = static_cast<int16_t>(state.range(0));
    seq.Steps.resize(static_cast<std::size_t>(seq.StepCount) + 1);
    edit.Discard();  // set up, not an edit to undo
  }
  form.show();
  for (auto _ : state) {
    form.app().RefreshStepList();
    benchmark::DoNotOptimize(form.lvMain()->grab());
  }
}
BENCHMARK(BM_RefreshStepList)->Arg(3)->Arg(kMaxSteps)->Unit(benchmark::kMicrosecond);

}  // namespace
