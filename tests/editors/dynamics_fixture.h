// What the gate and compressor window tests share: the window's main window
// replaced by the recording fake (real link-group semantics on a real model),
// a refresh as the main window runs it, and the user's ways of committing a
// typed value.
#pragma once

#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "app/fake_main_window_services.h"
#include "device/preset_image.h"
#include "editors/editor_window.h"
#include "qt_test_app.h"

// Replaces the edit's text (as a paste would) and presses Enter in it.
inline void TypeAndEnter(QLineEdit* edit, const QString& text) {
  edit->setText(text);
  edit->setCursorPosition(0);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(edit, &press);
}

// The focus leaves the edit for the reason given.
inline void LeaveEdit(QLineEdit* edit, Qt::FocusReason reason = Qt::TabFocusReason) {
  QFocusEvent out(QEvent::FocusOut, reason);
  QApplication::sendEvent(edit, &out);
}

inline void Activate(QWidget* window) {
  QEvent activation(QEvent::WindowActivate);
  QApplication::sendEvent(window, &activation);
}

class DynamicsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { testApp(); }

  // As the main window's refresh: sending suppressed; afterwards the record
  // of sends and reload marks starts empty.
  void Refresh(EditorWindow& window) {
    services.uiSyncFlag = true;
    window.LoadFromUnitControl(services.model);
    services.uiSyncFlag = false;
    Forget();
  }
  void Forget() {
    services.sent.clear();
    services.flags.clear();
  }
  // Changes the model without sending, as a read from the processor does.
  template <typename Write>
  void WriteImage(Write write) {
    PresetImage image = services.model.GetImage();
    write(image);
    services.model.ReplaceImage(image);
  }
  std::size_t Sends(uint8_t code) const {
    std::size_t n = 0;
    for (const SentRecord& r : services.sent) n += r.code == code;
    return n;
  }

  FakeMainWindowServices services;
};
