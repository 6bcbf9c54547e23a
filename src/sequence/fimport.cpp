#include "sequence/fimport.h"

#include "common/widgets.h"

namespace tavrik {

fImport::fImport(Form1& form, QWidget* owner) : QDialog(owner), form_(form) {
  setObjectName("fImport");
  setWindowTitle("Import");
  // The drop-down, the checked step list and the buttons are built by the sequence work.
}

}  // namespace tavrik
