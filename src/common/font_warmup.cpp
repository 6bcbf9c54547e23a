#include "common/font_warmup.h"

#ifdef TAVRIK_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace tavrik {

FontWarmup::FontWarmup() {
#ifdef TAVRIK_HAVE_FONTCONFIG
  thread_ = std::thread([] { FcInit(); });  // the configuration Qt's font database then finds read
#endif
}

void FontWarmup::Join() {
  if (thread_.joinable()) thread_.join();
}

FontWarmup::~FontWarmup() { Join(); }

}  // namespace tavrik
