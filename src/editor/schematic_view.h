#pragma once
// Draws the schematic model on the main window. It lies under the editor's controls, covers the
// editor region from the client's origin (so the model's twips are client twips) and lets every
// mouse event through.

#include <QWidget>

#include "editor/schematic.h"

namespace tavrik {

class SchematicView : public QWidget {
  Q_OBJECT
 public:
  SchematicView(const SchematicModel& model, QWidget* client);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const SchematicModel& model_;
};

}  // namespace tavrik
