// The gate and compressor windows against a simulated processor over TCP,
// opened from the block diagram and driven with the mouse and the keyboard:
// every edit reaches the processor's program, and linked outputs follow on
// the processor, in the model and on screen.
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "app/block_diagram.h"
#include "app/editor_windows.h"
#include "app/main_panel.h"
#include "controls/entry_edit.h"
#include "controls/track_bar.h"
#include "controls/xy_plot.h"
#include "editor_rig.h"
#include "editors/input/gate_editor_window.h"
#include "editors/output/comp_editor_window.h"
#include "eqview/up_down.h"
#include "tests/sim/sim_image.h"

namespace {

constexpr int Out(int n) { return model::kInputCount + n - 1; }

// Outputs 1 to 3 linked; every compressor and gate as the factory left it.
Bytes LinkedProgram(const SimModel& m) {
  Bytes image = SimFactoryImage(m);
  for (int n : {1, 2, 3}) SimPutWord(image, m.LinkMask(Out(n)), 0x07);
  return image;
}

class DynamicsEdits : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(processor.Start());
    processor.sim.SetImage(LinkedProgram(M()));
    ASSERT_TRUE(rig.StartOnTcp(processor));
    ASSERT_TRUE(rig.WaitReadSettled(processor.sim));
  }

  const SimModel& M() const { return processor.sim.Model(); }
  uint16_t ProcessorWord(std::size_t offset) const { return SimGetWord(processor.sim.Image(), offset); }
  uint8_t ProcessorByte(std::size_t offset) const { return processor.sim.Image()[offset]; }

  // A click on the channel's block opens its window, which becomes active.
  template <typename W>
  W* Open(Block block, int ch, W* window) {
    QTest::mouseClick(rig.main->Panel().Diagram().Find(block, ch), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return window->isVisible() && window->isActiveWindow(); }));
    return window;
  }
  // Selects the edit's text with the keyboard, types over it and ends with
  // `done` (Enter, or Tab to leave the edit).
  static void Type(QLineEdit* edit, const char* text, Qt::Key done) {
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, done);
  }
  static void ClickArrow(UpDown* upDown, int direction, int times = 1) {
    const QList<QToolButton*> arrows = upDown->findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    for (int i = 0; i < times; ++i)
      QTest::mouseClick(arrows[direction > 0 ? 0 : 1], Qt::LeftButton);
  }

  SimOverTcp processor;
  EditorRig rig;
};

TEST_F(DynamicsEdits, GateEditsReachTheProcessor) {
  const int input = model::kInputCount - 1;
  GateEditorWindow* gate = Open(Block::Gate, input, rig.main->Editors().Gate(input));
  const std::size_t at = M().Gate(input);  // attack, release, hold, threshold words

  Type(gate->ThresholdEdit(), "-30.7dB", Qt::Key_Return);
  EXPECT_EQ(gate->ThresholdEdit()->text(), "-30.5dB");
  EXPECT_TRUE(waitUntil([&] { return ProcessorWord(at + 6) == 119; }, kLongWaitMs));

  Type(gate->TimeEdit(GateEditorWindow::Attack), "25", Qt::Key_Tab);
  EXPECT_TRUE(waitUntil([&] { return ProcessorWord(at) == 24; }, kLongWaitMs));

  ClickArrow(gate->TimeUpDown(GateEditorWindow::Hold), +1, 3);
  EXPECT_EQ(gate->ValueText(GateEditorWindow::Hold), "103");
  EXPECT_TRUE(waitUntil([&] { return ProcessorWord(at + 4) == 102; }, kLongWaitMs));

  Type(gate->TimeEdit(GateEditorWindow::Release), "1500", Qt::Key_Return);
  EXPECT_TRUE(waitUntil([&] { return ProcessorWord(at + 2) == 1499; }, kLongWaitMs));

  // The slider held at its top pages up until the gate is fully open.
  TrackBar* slider = gate->ThresholdSlider();
  QTest::mousePress(slider, Qt::LeftButton, {}, {slider->width() / 2, 0});
  EXPECT_TRUE(waitUntil([&] { return gate->ThresholdEdit()->text() == "+0.0dB"; }, kLongWaitMs));
  QTest::mouseRelease(slider, Qt::LeftButton, {}, {slider->width() / 2, 0});
  EXPECT_TRUE(waitUntil([&] { return ProcessorWord(at + 6) == 180; }, kLongWaitMs));
  EXPECT_TRUE(WaitProcessorHoldsTheModel(rig, processor.sim));
}

TEST_F(DynamicsEdits, CompressorEditsReachTheProcessorAndLinkedOutputsFollow) {
  EditorWindows& editors = rig.main->Editors();
  const CompParams before = rig.main->UnitControl().GetComp(Out(2));
  const CompParams out4 = rig.main->UnitControl().GetComp(Out(4));
  CompEditorWindow* comp2 = Open(Block::Comp, Out(2), editors.Comp(Out(2)));

  Type(comp2->ValueEdit(CompEditorWindow::Ratio), "1:4", Qt::Key_Return);
  EXPECT_EQ(comp2->ValueText(CompEditorWindow::Ratio), "4.0");
  ClickArrow(comp2->ValueUpDown(CompEditorWindow::Knee), +1, 2);
  Type(comp2->ThresholdEdit(), "-12", Qt::Key_Return);
  Type(comp2->ValueEdit(CompEditorWindow::Release), "300", Qt::Key_Tab);
  ClickArrow(comp2->ValueUpDown(CompEditorWindow::Attack), -1);

  // The processor and the model hold it for the whole group.
  const CompParams expected{9, static_cast<uint8_t>(before.knee + 2),
                            static_cast<uint16_t>(before.attack - 1), 299, 156};
  for (int n : {1, 2, 3}) {
    SCOPED_TRACE(n);
    const std::size_t at = M().Comp(Out(n));
    EXPECT_TRUE(waitUntil(
        [&] {
          return ProcessorByte(at) == expected.ratio && ProcessorByte(at + 1) == expected.knee &&
                 ProcessorWord(at + 2) == expected.attack && ProcessorWord(at + 4) == expected.release &&
                 ProcessorWord(at + 6) == expected.threshold;
        },
        kLongWaitMs));
    EXPECT_EQ(rig.main->UnitControl().GetComp(Out(n)), expected);
  }
  EXPECT_EQ(rig.main->UnitControl().GetComp(Out(4)), out4);  // outside the group
  for (const SimRequest& r : processor.sim.Requests())
    if (r.code == CMD_COMP) {
      EXPECT_EQ(r.payload[0], Out(2));  // sent for the edited output only
    }

  // The linked windows show it once they come to the front.
  for (int n : {1, 3}) {
    SCOPED_TRACE(n);
    CompEditorWindow* linked = Open(Block::Comp, Out(n), editors.Comp(Out(n)));
    // (The reload stores what moved, which marks the group again.)
    EXPECT_TRUE(waitUntil([&] { return linked->ValueText(CompEditorWindow::Ratio) == "4.0"; }));
    for (int row = 0; row < CompEditorWindow::RowCount; ++row)
      EXPECT_EQ(linked->ValueText(row).trimmed(), comp2->ValueText(row).trimmed()) << row;
    EXPECT_EQ(linked->TransferPlot()->points(0), comp2->TransferPlot()->points(0));
  }
  EXPECT_TRUE(WaitProcessorHoldsTheModel(rig, processor.sim));
}

}  // namespace
