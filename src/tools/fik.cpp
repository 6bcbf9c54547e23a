#include "tools/fik.h"

#include "common/widgets.h"

namespace tavrik {

fIK::fIK(Form1& form, QWidget* parent) : QWidget(parent), form_(form) {
  setObjectName("fIK");
  setWindowTitle("IK");
  resize(ToPixels(6750), ToPixels(4350));
  // Boxes, sliders and the drawn leg are built by the IK work.
}

}  // namespace tavrik
