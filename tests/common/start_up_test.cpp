// What start-up defers: the menu bar's overflow arrow until it is drawn, and the work after the
// window's first appearance until that appearance.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

#include "common/after_first_expose.h"
#include "common/deferred_icon_style.h"

namespace tavrik {
namespace {

TEST(DeferredIconStyle, TheArrowIsTheBaseStylesAndTheRestIsUntouched) {
  DeferredIconStyle style;
  const std::unique_ptr<QStyle> base(QStyleFactory::create(style.baseStyle()->name()));
  for (QStyle::StandardPixmap which : {QStyle::SP_ToolBarHorizontalExtensionButton,
                                       QStyle::SP_ToolBarVerticalExtensionButton, QStyle::SP_MessageBoxWarning}) {
    const QIcon deferred = style.standardIcon(which);
    const QIcon real = base->standardIcon(which);
    ASSERT_FALSE(deferred.isNull()) << which;
    EXPECT_EQ(deferred.availableSizes(), real.availableSizes()) << which;
    EXPECT_EQ(deferred.pixmap(16).toImage(), real.pixmap(16).toImage()) << which;
  }
  // A menu bar too narrow for its menus shows the arrow.
  QWidget window;
  window.resize(300, 100);
  auto* bar = new QMenuBar(&window);
  bar->setStyle(&style);
  for (const char* title : {"&File", "&Edit", "&Sequencer", "&IK", "&Tools"}) bar->addMenu(title);
  bar->setFixedWidth(60);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto* arrow = bar->findChild<QToolButton*>("qt_menubar_ext_button");
  ASSERT_NE(arrow, nullptr);
  EXPECT_TRUE(arrow->isVisible());
  EXPECT_EQ(arrow->icon().pixmap(16).toImage(),
            base->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16).toImage());
}

TEST(AfterFirstExpose, RunsOnceTheWindowIsOnTheScreenAndOnlyOnce) {
  QWidget window;
  window.resize(200, 100);
  window.show();
  int runs = 0;
  bool exposedThen = false;
  AfterFirstExpose(&window, [&] {
    ++runs;
    exposedThen = window.windowHandle()->isExposed();
  });
  EXPECT_EQ(runs, 0);  // never from within the call
  ASSERT_TRUE(QTest::qWaitFor([&] { return runs > 0; }));
  EXPECT_TRUE(exposedThen);
  window.hide();
  window.show();
  QTest::qWait(50);
  EXPECT_EQ(runs, 1);

  // Asked once the window is up, it runs from the event loop all the same.
  AfterFirstExpose(&window, [&] { ++runs; });
  EXPECT_EQ(runs, 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return runs == 2; }));
}

TEST(AfterFirstExpose, NothingRunsWhenTheWindowGoesFirst) {
  int runs = 0;
  {
    QWidget window;
    window.show();
    AfterFirstExpose(&window, [&] { ++runs; });
  }
  QTest::qWait(50);
  EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace tavrik
