#pragma once
// The platform's style, except that the menu bar's overflow arrow is read from its image only when
// it is first drawn. Reading the first image of a run probes every image-format plugin, which a
// menu bar would otherwise do while the main window is being built, for an arrow that is shown
// only when the menus do not fit.

#include <QProxyStyle>

namespace tavrik {

class DeferredIconStyle : public QProxyStyle {
 public:
  // The style the platform or the -style argument chooses, with the arrow deferred.
  DeferredIconStyle() = default;
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace tavrik
