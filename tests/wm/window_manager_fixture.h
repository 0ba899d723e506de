// The main window shown on a real X display whose window manager draws
// frames, and what it takes to wait for that window manager.
//
// Run under tools/with-window-manager.sh, which provides the display and the
// window manager (tools/test.sh does).
#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <memory>

#include "app/fm_main.h"
#include "qt_test_app.h"
#include "scripted_main_window.h"
#include "x_server_view.h"

// A window manager on a loaded machine takes its time; a window still not
// framed after this is a failure, not a slow pass.
constexpr int kFramingTimeoutMs = 15000;

// The window's frame once the window manager has framed it and Qt has taken
// in where it went; empty if that never happened. Framed: the window is
// shown, reparented into a frame, and the frame the X server has is the one
// the window manager says it drew around it.
inline QRect FramedRect(const QWidget& window) {
  XWindowView view;
  const bool framed = waitUntil(
      [&] {
        view = ViewOnXServer(window);
        return window.windowHandle() && window.windowHandle()->isExposed() &&
               !view.extents.isNull() && view.frame == view.contents.marginsAdded(view.extents) &&
               window.geometry() == view.contents;
      },
      kFramingTimeoutMs);
  return framed ? view.frame : QRect();
}

// The main window shown and framed, before any other window opens.
class WindowManagerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY"))
        << "no X display: run these tests under tools/with-window-manager.sh";
    testApp();
    ASSERT_TRUE(OnXServer()) << "these tests need Qt's xcb platform (QT_QPA_PLATFORM=xcb), not "
                             << QGuiApplication::platformName().toStdString();
    ASSERT_TRUE(WindowManagerRunning())
        << "no window manager on " << qEnvironmentVariable("DISPLAY").toStdString()
        << ": run these tests under tools/with-window-manager.sh";
    main = std::make_unique<TfmMain>(LoopbackConfig());
    main->show();
    ASSERT_FALSE(FramedRect(*main).isEmpty()) << "the main window was never framed";
    available = main->screen()->availableGeometry();
  }

  // Moves the main window so that its contents are centred on `centre`, and
  // waits until the window manager has put it there.
  void MoveMainCentreTo(QPoint centre) {
    const QPoint shift = centre - main->geometry().center();
    main->move(main->pos() + shift);
    ASSERT_TRUE(waitUntil([&] { return main->geometry().center() == centre; }, kFramingTimeoutMs))
        << "the window manager did not move the main window";
    ASSERT_FALSE(FramedRect(*main).isEmpty());
  }

  std::unique_ptr<TfmMain> main;
  QRect available;
};
