#pragma once
// Small helpers every window uses: control names, and twips to pixels in one place.

#include <QRect>
#include <QString>
#include <Qt>
#include <functional>
#include <initializer_list>
#include <vector>

#include "common/twips.h"

class QBoxLayout;
class QLabel;
class QPushButton;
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

// Where a window of `wanted` (its frame included) goes inside `available`: as large as it fits,
// moved in from any edge it would cross.
QRect PlaceWithin(QRect wanted, const QRect& available);
// Sizes and places a window not yet shown over the middle of `near`, wholly on that screen's free
// area (the window manager's frame counted in).
void OpenOnScreen(QWidget* window, const QWidget* near);

// For windows whose layout is fixed in twips around a small font: a larger one cuts the labels.
void UseCompactFont(QWidget* window);

// "HScroll3" + 1 -> "HScroll3_1": the object name of a control-array member.
QString ArrayName(const char* base, int index);

// Gives a control its object name and the name a screen reader speaks. A label or status bar is
// read by its text and gets the words as its description; a button whose caption already says the
// words is read by its caption, whatever it later becomes.
void NameControl(QWidget* widget, const QString& objectName, const QString& accessibleName);

// A caption at a rectangle, naming `buddy` (may be null) for the keyboard and screen readers.
QLabel* AddCaption(QWidget* parent, const QString& text, QWidget* buddy, const TwipsRect& rect,
                   Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

// A command button that never acts as the window's default button.
QPushButton* AddButton(QWidget* parent, const QString& caption, const QString& objectName,
                       const QString& accessibleName);

// A dialog's command buttons cmdAction_0, cmdAction_1, ... in a row of a layout; a click on
// button i runs onClick(i).
std::vector<QPushButton*> AddCommandButtons(QWidget* parent, QBoxLayout* row, std::initializer_list<const char*> captions,
                                            const std::function<void(int)>& onClick);

}  // namespace tavrik
