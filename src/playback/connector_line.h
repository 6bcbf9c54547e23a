#pragma once
// A straight line between two points of its parent, given in twips: the sequencer's connectors.
// It lies under the panels and lets the mouse through.

#include <QWidget>

#include "playback/sequencer_rows.h"

namespace tavrik {

class ConnectorLine : public QWidget {
 public:
  explicit ConnectorLine(QWidget* parent);

  // Moves the end points and shows or hides the line as the connector says.
  void SetConnector(const ConnectorTwips& connector);
  const ConnectorTwips& Connector() const { return connector_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ConnectorTwips connector_;
};

}  // namespace tavrik
