#pragma once
// Small helpers every window uses: control names, and twips to pixels in one place.

#include <QRect>
#include <QString>

#include "common/twips.h"

class QWidget;

namespace tavrik {

// Twips per pixel of the primary screen (15 at 96 dpi), read once.
double ScreenTwipsPerPixel();
// Overrides the screen's value (tests that need a fixed scale).
void SetScreenTwipsPerPixel(double twipsPerPixel);

int ToPixels(double twips);
double ToTwips(double pixels);
QRect ToPixels(const TwipsRect& rect);
// Puts a widget at a rectangle given in twips.
void PlaceTwips(QWidget* widget, const TwipsRect& rect);

// For windows whose layout is fixed in twips around a small font: a larger one cuts the labels.
void UseCompactFont(QWidget* window);

// "HScroll3" + 1 -> "HScroll3_1": the object name of a control-array member.
QString ArrayName(const char* base, int index);

// Gives a control its object name and the name a screen reader speaks. A label or status bar is
// read by its text and gets the words as its description; a button whose caption already says the
// words is read by its caption, whatever it later becomes.
void NameControl(QWidget* widget, const QString& objectName, const QString& accessibleName);

}  // namespace tavrik
