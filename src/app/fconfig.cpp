#include "app/fconfig.h"

#include <QLabel>
#include <QLineEdit>
#include <array>

#include "common/widgets.h"

namespace tavrik {

namespace {

struct Column {
  const char* name;
  const char* accessible;
  int left;
};
constexpr std::array<Column, 5> kColumns = {{{"txtMin", "pwm Min", 240},
                                             {"txtZero", "pwm Zero", 1080},
                                             {"txtMax", "pwm Max", 1920},
                                             {"txtAngle", "Min", 2880},
                                             {"txtAngleMax", "Max", 3720}}};
constexpr int kBoxWidth = 780, kBoxHeight = 285, kFirstRowTop = 480, kRowPitch = 375;

}  // namespace

fConfig::fConfig(QWidget* owner) : QDialog(owner) {
  setObjectName("fConfig");
  setWindowTitle("Config");
  setModal(true);
  setFixedSize(ToPixels(4680), ToPixels(5085));

  const struct {
    const char* text;
    TwipsRect rect;
  } headings[] = {{"pwm", {1080, 120, 780, 240}}, {"Min", {2880, 120, 780, 240}}, {"Max", {3720, 120, 780, 240}}};
  for (const auto& heading : headings) {
    auto* label = new QLabel(heading.text, this);
    PlaceTwips(label, heading.rect);
  }
  for (int row = 0; row < kRows; ++row) {
    for (const Column& column : kColumns) {
      auto* box = new QLineEdit(this);
      NameControl(box, ArrayName(column.name, row),
                  QString("%1 row %2").arg(column.accessible).arg(row + 1));
      PlaceTwips(box, {column.left, kFirstRowTop + row * kRowPitch, kBoxWidth, kBoxHeight});
    }
  }
}

}  // namespace tavrik
