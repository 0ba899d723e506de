// The two delay windows driven by keys and the mouse while a simulated
// processor is connected over TCP: every delay edit reaches the processor's
// program, an edit on a linked member is stored for its whole group, and the
// main window's refresh sends no delay. The program never shows the input
// delay window, so its test shows it.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "app/block_diagram.h"
#include "app/editor_windows.h"
#include "app/main_panel.h"
#include "controls/track_bar.h"
#include "editor_rig.h"
#include "editors/input/input_delay_window.h"
#include "editors/output/output_delay_window.h"
#include "tests/sim/sim_image.h"

namespace {

constexpr int kIn = model::kInputCount;
constexpr int Out(int n) { return kIn + n - 1; }

// In A leads In A and In B; Out 3 leads Out 3 and Out 4. The members' own
// masks are empty, as the link dialog leaves them.
Bytes LinkedProgram(const SimModel& m) {
  Bytes image = SimFactoryImage(m);
  SimPutWord(image, m.LinkMask(0), 0x03);
  SimPutWord(image, m.LinkMask(1), 0);
  SimPutWord(image, m.LinkMask(Out(3)), 0x0C);
  SimPutWord(image, m.LinkMask(Out(4)), 0);
  SimPutWord(image, m.Delay(Out(5)), 1000);
  return image;
}

class DelayEdits : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(processor.Start());
    processor.sim.SetImage(LinkedProgram(M()));
    ASSERT_TRUE(rig.StartOnTcp(processor));
    ASSERT_TRUE(rig.WaitReadSettled(processor.sim));
    ASSERT_EQ(rig.ModelProgram(), Program(processor.sim.Image()));
  }

  const SimModel& M() const { return processor.sim.Model(); }
  uint16_t ProcessorDelay(int ch) const { return SimGetWord(processor.sim.Image(), M().Delay(ch)); }
  // The delay records the processor received, as (channel, code).
  std::vector<std::pair<int, int>> DelaysReceived() const {
    std::vector<std::pair<int, int>> delays;
    for (const SimRequest& r : processor.sim.Requests())
      if (r.code == CMD_DELAY && r.payload.size() == 3)
        delays.emplace_back(r.payload[0], r.payload[1] | r.payload[2] << 8);
    return delays;
  }
  // Replaces an edit's text by keys, in its window made active (a focus
  // move commits only there), and ends with `done`.
  static void Type(QLineEdit* edit, const char* text, Qt::Key done) {
    QApplication::setActiveWindow(edit->window());
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, done);
  }

  SimOverTcp processor;
  EditorRig rig;
};

// One edit in a delay window and the delay the processor must then hold on
// every channel of `channels`.
struct DelayEdit {
  const char* what;
  std::function<void(DelayWindow&)> act;
  std::vector<int> channels;
  uint16_t code;
  int sentFor;  // the one channel a record goes out for
};

TEST_F(DelayEdits, OutputDelayEditsReachTheProcessor) {
  EXPECT_TRUE(DelaysReceived().empty()) << "the refresh after the read sent delays";
  processor.sim.ClearRequests();
  QTest::mouseClick(rig.main->Panel().Diagram().Find(Block::Delay, Out(2)), Qt::LeftButton);
  DelayWindow& window = *rig.main->Editors().OutDelay();
  ASSERT_TRUE(waitUntil([&] { return window.isVisible(); }));
  EXPECT_EQ(window.DelayText(4, 0), "20.833");  // Out 5 as read

  const DelayEdit kEdits[] = {
      {"milliseconds typed, Enter",
       [](DelayWindow& w) { Type(w.Edit(0, DelayUnit::Milliseconds), "10", Qt::Key_Return); },
       {Out(1)},
       480,
       Out(1)},
      {"feet typed, Tab",
       [](DelayWindow& w) { Type(w.Edit(1, DelayUnit::Feet), "100", Qt::Key_Tab); },
       {Out(2)},
       4259,
       Out(2)},
      {"track bar one sample up",
       [](DelayWindow& w) { QTest::keyClick(w.Bar(1), Qt::Key_Up); },
       {Out(2)},
       4260,
       Out(2)},
      {"metres typed into a linked member",
       [](DelayWindow& w) { Type(w.Edit(3, DelayUnit::Metres), "3.435", Qt::Key_Return); },
       {Out(3), Out(4)},
       480,
       Out(4)},
      {"track bar dragged to the top",
       [](DelayWindow& w) {
         TrackBar* bar = w.Bar(4);
         QTest::mousePress(bar, Qt::LeftButton, {},
                           {bar->width() / 2, bar->pixelOfPosition(bar->position())});
         QTest::mouseMove(bar, {bar->width() / 2, 0});
         QTest::mouseRelease(bar, Qt::LeftButton, {}, {bar->width() / 2, 0});
       },
       {Out(5)},
       32640,
       Out(5)},
  };
  for (const DelayEdit& e : kEdits) {
    SCOPED_TRACE(e.what);
    processor.sim.ClearRequests();
    e.act(window);
    for (int ch : e.channels) {
      EXPECT_TRUE(waitUntil([&] { return ProcessorDelay(ch) == e.code; }, kLongWaitMs))
          << "channel " << ch << " holds " << ProcessorDelay(ch);
      EXPECT_EQ(rig.main->UnitControl().GetDelay(ch), e.code) << ch;
      EXPECT_EQ(window.Bar(ch - kIn)->position(), e.code) << ch;
    }
    ASSERT_TRUE(WaitProcessorHoldsTheModel(rig, processor.sim));
    const auto received = DelaysReceived();
    ASSERT_FALSE(received.empty());
    for (const auto& [ch, code] : received) EXPECT_EQ(ch, e.sentFor);
    EXPECT_EQ(received.back().second, e.code);
  }
  EXPECT_EQ(window.DelayText(2, 1), "3.435");  // Out 3 shows its member's edit
  EXPECT_EQ(window.DelayText(0, 2), "11.270");
}

TEST_F(DelayEdits, InputDelayWindowEditsReachTheProcessor) {
  DelayWindow& window = *rig.main->Editors().InDelay();
  EXPECT_FALSE(window.isVisible());  // nothing in the program shows it
  window.show();
  processor.sim.ClearRequests();

  Type(window.Edit(1, DelayUnit::Milliseconds), "5", Qt::Key_Return);  // In B, led by In A
  for (int ch : {0, 1}) {
    EXPECT_TRUE(waitUntil([&] { return ProcessorDelay(ch) == 480; }, kLongWaitMs)) << ch;
    EXPECT_EQ(window.DelayText(ch, 0), "5.000") << ch;
  }
  Type(window.Edit(0, DelayUnit::Feet), "200", Qt::Key_Tab);  // In A, the head
  for (int ch : {0, 1}) {
    EXPECT_TRUE(waitUntil([&] { return ProcessorDelay(ch) == 17037; }, kLongWaitMs)) << ch;
    EXPECT_EQ(rig.main->UnitControl().GetDelay(ch), 17037) << ch;
    EXPECT_EQ(window.DelayText(ch, 2), "199.999") << ch;
  }
  Type(window.Edit(0, DelayUnit::Metres), "1-2", Qt::Key_Return);  // refused
  EXPECT_EQ(window.DelayText(0, 1), "60.961");
  ASSERT_TRUE(WaitProcessorHoldsTheModel(rig, processor.sim));
  EXPECT_EQ(DelaysReceived(), (std::vector<std::pair<int, int>>{{1, 480}, {0, 17037}}));
}

// The main window's refresh reloads both windows from the model and sends
// nothing, with edits made before it.
TEST_F(DelayEdits, RefreshSendsNoDelay) {
  DelayWindow& output = *rig.main->Editors().OutDelay();
  Type(output.Edit(0, DelayUnit::Milliseconds), "1", Qt::Key_Return);
  ASSERT_TRUE(WaitProcessorHoldsTheModel(rig, processor.sim));
  processor.sim.ClearRequests();
  output.Edit(0, DelayUnit::Milliseconds)->setText("garbage");

  rig.main->Panel().RefreshAll();
  serveEvents(400);
  EXPECT_TRUE(DelaysReceived().empty());
  EXPECT_EQ(output.DelayText(0, 0), "1.000");
  EXPECT_EQ(rig.main->Editors().InDelay()->DelayText(0, 0), "0.000");
  EXPECT_EQ(rig.ModelProgram(), Program(processor.sim.Image()));
}

}  // namespace
