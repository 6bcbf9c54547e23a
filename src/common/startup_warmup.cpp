#include "common/startup_warmup.h"

#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef TAVRIK_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace tavrik {

namespace {

// A block of the main heap, for the thread to touch and give back. Blocks up to a few megabytes
// come from the heap rather than a mapping of their own, and freed memory at its top stays with
// the program rather than going back to the system (which would undo the touching).
void* HeapToWarm() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(2 * StartupWarmup::kHeapBytes));
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(4 * StartupWarmup::kHeapBytes));
  return std::malloc(StartupWarmup::kHeapBytes);
#else
  return nullptr;
#endif
}

void Touch(void* block, std::size_t bytes) {
  constexpr std::size_t kPage = 4096;
  auto* bytesOf = static_cast<volatile char*>(block);
  for (std::size_t i = 0; i < bytes; i += kPage) bytesOf[i] = 0;
}

}  // namespace

StartupWarmup::StartupWarmup() {
  // Taken on this thread so that it is the main heap's.
  void* heap = HeapToWarm();
  thread_ = std::thread([heap] {
    if (heap != nullptr) {
      Touch(heap, kHeapBytes);
      std::free(heap);
    }
#ifdef TAVRIK_HAVE_FONTCONFIG
    FcInit();  // the configuration Qt's font database then finds read
#endif
  });
}

void StartupWarmup::Join() {
  if (thread_.joinable()) thread_.join();
}

StartupWarmup::~StartupWarmup() { Join(); }

}  // namespace tavrik
