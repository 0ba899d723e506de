// The EQ window of output 1 on a recording stand-in for the main window,
// shown offscreen, with helpers that drive its controls by their own events
// (keys, focus, mouse, clicks) and read what was sent.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTimer>
#include <memory>
#include <vector>

#include "app/fake_main_window_services.h"
#include "controls/bitmap_button.h"
#include "device/channel_index.h"
#include "device/command_codes.h"
#include "device/shared_constants.h"
#include "device/unit_control.h"
#include "device/value_conversions.h"
#include "editors/eq/eq_entry.h"
#include "editors/eq/eq_window.h"
#include "editors/output/output_editor_windows.h"
#include "eqview/lmy_fft_draw_phase.h"
#include "eqview/my_peq_allpass.h"
#include "eqview/plot.h"
#include "eqview/up_down.h"
#include "model_config.h"
#include "qt_test_app.h"

// Marks the EQ windows it knows of as the main window does: every window of
// the flagged channel's link group on its side, the flagging window included.
class GroupFlaggingServices : public FakeMainWindowServices {
 public:
  void flagLinkedInputPeqs(int ch) override {
    FakeMainWindowServices::flagLinkedInputPeqs(ch);
    MarkGroup(ch);
  }
  void flagLinkedOutputPeqs(int ch) override {
    FakeMainWindowServices::flagLinkedOutputPeqs(ch);
    MarkGroup(ch);
  }
  std::vector<EditorWindow*> windows;

 private:
  void MarkGroup(int ch) {
    const int group = linkGroupMask(ch);
    for (EditorWindow* window : windows) {
      const int other = window->ChannelIndex();
      if (IsInputChannel(other) == IsInputChannel(ch) && ((group >> SideIndex(other)) & 1))
        window->SetNeedsReload();
    }
  }
};

class EqWindowFixture : public ::testing::Test {
 public:
  static constexpr int kCh = model::kInputCount;  // output 1

  EqWindowFixture() {
    testApp();
    window = std::make_unique<TfmPeqOut1>(services);
    services.windows.push_back(window.get());
    window->LoadFromUnitControl(services.model);
    window->show();
    QApplication::setActiveWindow(window.get());
    serveEvents(20);
    services.sent.clear();
    services.flags.clear();
  }

  template <typename T>
  T* Child(const char* name) const {
    T* child = window->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  QLineEdit* Edit(const char* name) const { return Child<QLineEdit>(name); }
  QComboBox* List(const char* name) const { return Child<QComboBox>(name); }
  BitmapButton* Button(const char* name) const { return Child<BitmapButton>(name); }
  UpDown* Steps(const char* name) const { return Child<UpDown>(name); }
  TMyPEQAllpass& Store() const { return *window->BandStore(); }
  LMyFFTDrawPhase& View() const { return *window->ResponseView(); }

  static void Key(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &release);
  }
  // Types a text and presses Enter.
  static void Enter(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    Key(edit, Qt::Key_Return);
  }
  // The focus moves on to another control (or, with another reason, the
  // window is left or a popup opens).
  static void Leave(QLineEdit* edit, Qt::FocusReason reason = Qt::TabFocusReason) {
    QFocusEvent out(QEvent::FocusOut, reason);
    QApplication::sendEvent(edit, &out);
  }
  // The user picks list position `index`.
  static void Pick(QComboBox* list, int index) {
    list->setCurrentIndex(index);
    emit list->activated(index);
  }

  // Pointer events on the plot, in the plot component's pixels.
  void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), View().mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QApplication::sendEvent(&View(), &event);
  }
  void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    Mouse(QEvent::MouseButtonPress, at, button);
  }
  void Move(QPoint at) { Mouse(QEvent::MouseMove, at); }
  void Release(QPoint at) { Mouse(QEvent::MouseButtonRelease, at); }
  // Where a handle's marker stands, in the plot component's pixels.
  QPoint MarkerAt(int handle) const { return View().GetBlockPos(handle) + View().PlotOrigin(); }
  // The pointer position at page column `column` and level `db`.
  QPoint PointAt(int column, double db) const {
    const PlotPage page = window->CurrentPlotPage();
    const double row = (page.yMax - db) / (page.yMax - page.yMin) * page.height;
    return QPoint(page.originX + column, page.originY + static_cast<int>(std::lround(row)));
  }

  std::vector<SentRecord> Sent(uint8_t code) const {
    std::vector<SentRecord> out;
    for (const SentRecord& r : services.sent)
      if (r.code == code) out.push_back(r);
    return out;
  }
  // The band as the model holds it and the payload a PEQ record carries.
  PeqBand ModelBand(int band) const { return services.model.GetPeqBand(kCh, band); }
  static Bytes PeqPayload(int ch, int band, const PeqBand& p, int bypass) {
    return Bytes{uint8_t(ch), uint8_t(band), uint8_t(p.gainIndex & 0xFF), uint8_t(p.gainIndex >> 8),
                 uint8_t(p.freqIndex & 0xFF), uint8_t(p.freqIndex >> 8), p.qIndex, p.peqType,
                 uint8_t(bypass)};
  }
  // Puts bands into the model as a preset or the device would and reloads.
  void LoadBands(const std::vector<std::pair<int, PeqBand>>& bands) {
    services.uiSyncFlag = true;
    for (const auto& [band, value] : bands) services.model.SetPeqBand(kCh, band, value, 0);
    services.uiSyncFlag = false;
    window->LoadFromUnitControl(services.model);
    services.sent.clear();
    services.flags.clear();
  }
  void SelectBand(int band) { Pick(List("cbPeqBand"), band); }
  // Lets the one-shot curve timers fire.
  static void DrawPending(EqWindow& w) {
    waitUntil([&] { return !w.BandCurveTimer()->isActive() && !w.CrossoverCurveTimer()->isActive(); });
  }

  GroupFlaggingServices services;
  std::unique_ptr<TfmPeqOut1> window;
};
