/*
 * Scales twips to widget pixels through one cached factor, fits windows onto a screen and builds
 * named controls. PlaceTwips and AddCaption reach the factor through ToPixels, so changing it
 * moves nothing already placed. AddCommandButtons builds on AddButton and that on NameControl, so
 * object names and spoken names follow one set of rules.
 */
#include "common/widgets.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QScreen>
#include <QWidget>

namespace tavrik {

namespace {
double g_twipsPerPixel = 0;
}

double ScreenTwipsPerPixel() {
  // Zero or less means not read yet, so SetScreenTwipsPerPixel(0) makes the next call ask the
  // screen again.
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
  // Sizes are rounded apart from positions, so equal widths stay equal wherever they sit. Touching
  // edges may be a pixel off: at 15 twips per pixel, left 8 and width 8 end at pixel 2, but a
  // neighbour at 16 starts at 1.
  return QRect(ToPixels(rect.left), ToPixels(rect.top), ToPixels(rect.width), ToPixels(rect.height));
}

void PlaceTwips(QWidget* widget, const TwipsRect& rect) { widget->setGeometry(ToPixels(rect)); }

void UseCompactFont(QWidget* window) {
  constexpr double kPoints = 8;
  QFont small = window->font();
  // A font sized in pixels reports -1 points and so keeps its size.
  if (small.pointSizeF() > kPoints) small.setPointSizeF(kPoints);
  window->setFont(small);
}

QRect PlaceWithin(QRect wanted, const QRect& available) {
  // Shrinking comes first, so that the moves below can always bring both edges in. In 1000 pixels
  // from 0, a width of 300 at 900 ends at 1199 and moves back to 700.
  wanted.setSize(wanted.size().boundedTo(available.size()));
  if (wanted.right() > available.right()) wanted.moveRight(available.right());
  if (wanted.bottom() > available.bottom()) wanted.moveBottom(available.bottom());
  if (wanted.left() < available.left()) wanted.moveLeft(available.left());
  if (wanted.top() < available.top()) wanted.moveTop(available.top());
  return wanted;
}

void OpenOnScreen(QWidget* window, const QWidget* near) {
  const QScreen* screen = near != nullptr ? near->screen() : window->screen();
  if (screen == nullptr) return;
  // Before the first show the frame is unknown: room for a title bar and borders.
  const QSize frame(16, 48);
  QRect wanted(QPoint(), window->size() + frame);
  wanted.moveCenter(near != nullptr ? near->frameGeometry().center() : screen->availableGeometry().center());
  const QRect placed = PlaceWithin(wanted, screen->availableGeometry());
  // resize() takes the size without the frame while move() places the frame's corner, so the
  // allowance added above comes off here only.
  window->resize(placed.size() - frame);
  window->move(placed.topLeft());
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
    // The ampersand only marks the shortcut letter, so "&Connect" matches "Connect".
    if (QString(button->text()).remove('&') == accessibleName) return;
  }
  widget->setAccessibleName(accessibleName);
}

QLabel* AddCaption(QWidget* parent, const QString& text, QWidget* buddy, const TwipsRect& rect,
                   Qt::Alignment alignment) {
  auto* label = new QLabel(text, parent);
  label->setBuddy(buddy);
  label->setAlignment(alignment);
  PlaceTwips(label, rect);
  return label;
}

QPushButton* AddButton(QWidget* parent, const QString& caption, const QString& objectName,
                       const QString& accessibleName) {
  auto* button = new QPushButton(caption, parent);
  NameControl(button, objectName, accessibleName);
  // In a dialog a push button is auto-default unless told otherwise, and Enter could then click
  // it.
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

std::vector<QPushButton*> AddCommandButtons(QWidget* parent, QBoxLayout* row, std::initializer_list<const char*> captions,
                                            const std::function<void(int)>& onClick) {
  std::vector<QPushButton*> buttons;
  for (const char* caption : captions) {
    const int i = static_cast<int>(buttons.size());
    QPushButton* button = AddButton(parent, caption, ArrayName("cmdAction", i), caption);
    // The lambda keeps its own copy of onClick, as the reference may not outlive this call; with
    // `parent` as context the connection ends when the parent goes.
    QObject::connect(button, &QPushButton::clicked, parent, [onClick, i] { onClick(i); });
    row->addWidget(button);
    buttons.push_back(button);
  }
  return buttons;
}

}  // namespace tavrik
