#include "common/widgets.h"

#include <QAbstractButton>
#include <QFont>
#include <QLabel>
#include <QStatusBar>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tavrik {

namespace {
double g_twipsPerPixel = 0;
}

double ScreenTwipsPerPixel() {
  if (g_twipsPerPixel <= 0) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    g_twipsPerPixel = TwipsPerPixel(screen ? screen->logicalDotsPerInch() : 96.0);
  }
  return g_twipsPerPixel;
}

void SetScreenTwipsPerPixel(double twipsPerPixel) { g_twipsPerPixel = twipsPerPixel; }

int ToPixels(double twips) { return TwipsToPixels(twips, ScreenTwipsPerPixel()); }
double ToTwips(double pixels) { return PixelsToTwips(pixels, ScreenTwipsPerPixel()); }

QRect ToPixels(const TwipsRect& rect) {
  return QRect(ToPixels(rect.left), ToPixels(rect.top), ToPixels(rect.width), ToPixels(rect.height));
}

void PlaceTwips(QWidget* widget, const TwipsRect& rect) { widget->setGeometry(ToPixels(rect)); }

void UseCompactFont(QWidget* window) {
  constexpr double kPoints = 8;
  QFont small = window->font();
  if (small.pointSizeF() > kPoints) small.setPointSizeF(kPoints);
  window->setFont(small);
}

QString ArrayName(const char* base, int index) {
  return QString::fromLatin1(base) + QLatin1Char('_') + QString::number(index);
}

void NameControl(QWidget* widget, const QString& objectName, const QString& accessibleName) {
  widget->setObjectName(objectName);
  // A label or status bar is read by what it shows ("2 / 2"); the words say what that is.
  if (qobject_cast<QLabel*>(widget) != nullptr || qobject_cast<QStatusBar*>(widget) != nullptr) {
    widget->setAccessibleDescription(accessibleName);
    return;
  }
  // A button named by its caption keeps following it ("Connect", then "Disconnect").
  if (const auto* button = qobject_cast<QAbstractButton*>(widget)) {
    if (QString(button->text()).remove('&') == accessibleName) return;
  }
  widget->setAccessibleName(accessibleName);
}

}  // namespace tavrik
