// The whole editor connected over TCP to a simulated processor whose image
// the test shapes first (link groups), with the ways a user reaches and
// drives an EQ window: a click on the channel's PEQ block, a band picked
// from the band list with the arrow keys, a value typed and Enter.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <initializer_list>
#include <utility>

#include "app/block_diagram.h"
#include "app/editor_windows.h"
#include "app/main_panel.h"
#include "editor_rig.h"
#include "editors/eq/eq_window.h"
#include "tests/sim/sim_image.h"

class OnlineEqWindowFixture : public ::testing::Test {
 public:
  // Starts the processor with the factory image and these words changed
  // (offset, value), connects, and waits until the whole state is read.
  void Connect(std::initializer_list<std::pair<std::size_t, uint16_t>> words) {
    ASSERT_TRUE(processor.Start());
    Bytes image = SimFactoryImage(processor.sim.Model());
    for (const auto& [at, value] : words) SimPutWord(image, at, value);
    processor.sim.SetImage(image);
    ASSERT_TRUE(rig.StartOnTcp(processor));
    ASSERT_TRUE(rig.WaitReadSettled(processor.sim));
    ASSERT_EQ(rig.ModelProgram(), Program(processor.sim.Image()));
  }

  // Opens a channel's EQ window by its PEQ block in the diagram.
  EqWindow& Open(int channel) {
    QTest::mouseClick(rig.main->Panel().Diagram().Find(Block::Peq, channel), Qt::LeftButton);
    auto* window = dynamic_cast<EqWindow*>(rig.main->Editors().Peq(channel));
    EXPECT_NE(window, nullptr);
    EXPECT_TRUE(waitUntil([&] { return window->isVisible(); }));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    QApplication::setActiveWindow(window);
    return *window;
  }

  // Picks a band from the band list with the arrow keys.
  static void ChooseBand(EqWindow& window, int band) {
    auto* list = window.findChild<QComboBox*>("cbPeqBand");
    list->setFocus();
    while (window.SelectedBand() < band) QTest::keyClick(list, Qt::Key_Down);
    while (window.SelectedBand() > band) QTest::keyClick(list, Qt::Key_Up);
  }

  bool ProcessorHoldsTheModel() {
    return waitUntil([&] { return Program(processor.sim.Image()) == rig.ModelProgram(); },
                     kLongWaitMs);
  }

  static void TypeInto(QLineEdit* edit, const QString& text) {
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }

  SimOverTcp processor;
  EditorRig rig;
};
