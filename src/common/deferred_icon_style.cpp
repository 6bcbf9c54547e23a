/*
 * Answers requests for the two tool bar extension icons with an engine that knows only the style
 * and which icon is meant. The first time the engine is painted, measured or asked for a pixmap,
 * Icon() fetches the real icon, keeps it and serves later calls from it. Other icons go straight
 * to QProxyStyle.
 */
#include "common/deferred_icon_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>

namespace tavrik {

namespace {

// Asks the style for the icon the first time the icon is used.
class DeferredIconEngine : public QIconEngine {
 public:
  DeferredIconEngine(const QStyle* style, QStyle::StandardPixmap which) : style_(style), which_(which) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return Icon().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  // This query loads the icon too, since only the real one can tell whether it is empty.
  bool isNull() override { return Icon().isNull(); }
  QString key() const override { return QStringLiteral("tavrik.deferred"); }
  // The copy takes read_ and icon_ along, so cloning a loaded engine causes no second request.
  QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

 private:
  const QIcon& Icon() {
    if (!read_) {
      // The style may have been replaced since; the application's then answers.
      const QStyle* style = style_ ? style_.data() : QApplication::style();
      icon_ = style->standardIcon(which_);
      read_ = true;
    }
    return icon_;
  }

  // Becomes null when the style is destroyed, which Icon() checks before using it.
  QPointer<const QStyle> style_;
  QStyle::StandardPixmap which_;
  bool read_ = false;
  QIcon icon_;
};

}  // namespace

QIcon DeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
  if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) {
    // The base style is passed, not this one, which would answer with another deferred icon. The
    // QIcon owns the engine.
    return QIcon(new DeferredIconEngine(baseStyle(), icon));
  }
  return QProxyStyle::standardIcon(icon, option, widget);
}

}  // namespace tavrik
