// The two delay windows over a recording stand-in for the main window, and
// the keyboard and mouse steps the tests drive them with.
#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <memory>

#include "app/fake_main_window_services.h"
#include "controls/track_bar.h"
#include "device/command_codes.h"
#include "editors/delay_line_view.h"
#include "editors/input/input_delay_window.h"
#include "editors/output/output_delay_window.h"
#include "model_config.h"
#include "qt_test_app.h"

enum class Side { Inputs, Outputs };

inline const char* SideName(Side side) { return side == Side::Inputs ? "Inputs" : "Outputs"; }

class DelayWindowFixture {
 public:
  DelayWindowFixture() {
    testApp();
    in = std::make_unique<InputDelayWindow>(services);
    out = std::make_unique<OutputDelayWindow>(services);
  }

  DelayWindow& Window(Side side) const {
    return side == Side::Inputs ? static_cast<DelayWindow&>(*in) : *out;
  }

  // Puts `code` into the model for `ch` alone, without sending, and loads
  // the windows from it.
  void Hold(int ch, int code) {
    services.uiSyncFlag = true;
    services.model.SetDelay(ch, static_cast<uint16_t>(code));
    services.uiSyncFlag = false;
    in->LoadFromUnitControl(services.model);
    out->LoadFromUnitControl(services.model);
    services.sent.clear();
  }
  void SetLinkMask(int ch, uint16_t mask) {
    services.uiSyncFlag = true;
    services.model.SetLinkMask(ch, mask);
    services.uiSyncFlag = false;
    services.sent.clear();
  }

  // Replaces the edit's text by keys and ends with `done`.
  static void Type(QLineEdit* edit, const QString& text, Qt::Key done = Qt::Key_Return) {
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
      QTest::keyClick(edit, Qt::Key_Delete);
    else
      QTest::keyClicks(edit, text);
    if (done != Qt::Key_unknown) QTest::keyClick(edit, done);
  }

  // The delay records sent, as (channel, code).
  std::vector<std::pair<int, int>> DelaysSent() const {
    std::vector<std::pair<int, int>> delays;
    for (const SentRecord& r : services.sent) {
      EXPECT_EQ(r.code, CMD_DELAY);
      EXPECT_EQ(r.queueFlag, 0);
      if (r.payload.size() == 3)
        delays.emplace_back(r.payload[0], r.payload[1] | r.payload[2] << 8);
    }
    return delays;
  }

  FakeMainWindowServices services;
  std::unique_ptr<InputDelayWindow> in;
  std::unique_ptr<OutputDelayWindow> out;
};
