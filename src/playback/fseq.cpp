#include "playback/fseq.h"

#include "common/widgets.h"

namespace tavrik {

fSeq::fSeq(Form1& form, QWidget* parent) : QWidget(parent), form_(form) {
  setObjectName("fSeq");
  setWindowTitle("Sequencer");
  resize(ToPixels(15885), ToPixels(7995));
  // The play list, its panels and Play are built by the playback work.
}

}  // namespace tavrik
