// What sets single band panels apart beyond the family table: rows built as
// the row count asks, the plain panel's layout, and the edge cases of the
// fifteen-row and nine-type panels.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "eqview/my_peq.h"
#include "eqview/my_peq_allpass.h"
#include "eqview/my_peq_gain.h"
#include "eqview/my_peq_hp_lp.h"
#include "eqview/my_peq_type8.h"
#include "eqview/up_down.h"
#include "qt_test_app.h"

namespace {

TEST(BandPanelRows, AHiddenStoreBuildsNoControls) {
  testApp();
  TMyPEQAllpass store;  // 50 rows by count, as every panel starts
  EXPECT_EQ(store.BuiltRows(), 0);
  // As an output EQ window sets it up, fills it and reads it back.
  store.resize(420, 173);
  store.SetChannelNumber(7);
  store.hide();
  int changes = 0;
  store.OnChange = [&](TMyPEQAllpass*) { ++changes; };
  for (int band = 0; band < 7; ++band)
    store.SetEqParamValue(band, 1000 * (band + 1), 20 + band, -1.5 * band, band % 7, band == 2);
  store.SetNowIndex(3);
  store.SetChannelNumber(50);
  EXPECT_EQ(changes, 8);
  EXPECT_EQ(store.GetFreqPosition(1), 30);
  EXPECT_EQ(store.GetQPosition(6), 26);
  EXPECT_EQ(store.GetGainPosition(4), -60);
  EXPECT_EQ(store.GetTypeValue(5), 5);
  EXPECT_TRUE(store.GetBypassValue(2));
  EXPECT_EQ(store.BuiltRows(), 0);
  EXPECT_TRUE(store.findChildren<QWidget*>().isEmpty());

  // Controls built later show the values the rows hold, and the highlight.
  store.SetChannelNumber(7);
  store.show();
  EXPECT_EQ(store.BuiltRows(), 7);
  EXPECT_EQ(store.FrequencyEdit(1)->text(), "2.00KHz");
  EXPECT_EQ(store.QEdit(6)->text(), "1.80");
  EXPECT_EQ(store.GainEdit(4)->text(), "-6.0dB");
  EXPECT_EQ(store.GainUpDown(4)->Position(), -60);
  EXPECT_EQ(store.TypeList(5)->currentIndex(), 5);
  EXPECT_EQ(store.FrequencyEdit(3)->palette().color(QPalette::Text), QColor(0, 176, 0));
  // Values a built row takes from its controls reach the store.
  store.GainUpDown(4)->Click(+1);
  EXPECT_EQ(store.GetGainPosition(4), -59);
  emit store.TypeList(0)->activated(4);
  EXPECT_EQ(store.GetTypeValue(0), 4);
}

TEST(BandPanelRows, AShownPanelBuildsItsRowsAndGrowsWithTheCount) {
  testApp();
  TMyPEQHpLp panel;
  panel.SetChannelNumber(3);
  panel.show();
  EXPECT_EQ(panel.BuiltRows(), 3);
  panel.SetChannelNumber(6);
  EXPECT_EQ(panel.BuiltRows(), 6);
  EXPECT_TRUE(panel.FrequencyEdit(5)->isVisible());
  // A control asked for beyond the count exists, hidden, below the panel.
  EXPECT_FALSE(panel.FrequencyEdit(9)->isVisible());
  EXPECT_GE(panel.NumberLabel(9)->y(), 10000);
  panel.SetChannelNumber(2);
  EXPECT_EQ(panel.BuiltRows(), 10);  // rows are kept, not rebuilt
}

TEST(BandPanelRows, NineTypePanelMatchesTheBandStoreCallForCall) {
  testApp();
  TMyPEQAllpass store;
  TMyPEQType8 type8;
  auto both = [&](const std::function<void(BandPanel&)>& call) {
    call(store);
    call(type8);
  };
  both([](BandPanel& p) { p.SetChannelNumber(5); });
  store.SetEqParamValue(0, 2865, 33, -3.875, 4, true);
  type8.SetEqParamValue(0, 2865, 33, -3.875, 4, true);
  both([](BandPanel& p) { p.SetFreqValue(1, 30.86); });
  both([](BandPanel& p) { p.SetGainValue(2, 1.25); });
  both([](BandPanel& p) { p.SetQValue(3, 99.9); });
  both([](BandPanel& p) { p.SetTypeValue(4, 6); });
  both([](BandPanel& p) { p.GainUpDown(1)->Click(-1); });
  for (int row = 0; row < 5; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(type8.GetFreqPosition(row), store.GetFreqPosition(row));
    EXPECT_EQ(type8.GetQPosition(row), store.GetQPosition(row));
    EXPECT_EQ(type8.GetGainPosition(row), store.GetGainPosition(row));
    EXPECT_EQ(type8.GetTypeValue(row), store.GetTypeValue(row));
    EXPECT_EQ(type8.GetBypassValue(row), store.GetBypassValue(row));
    EXPECT_EQ(type8.FrequencyEdit(row)->text(), store.FrequencyEdit(row)->text());
    EXPECT_EQ(type8.QEdit(row)->text(), store.QEdit(row)->text());
    EXPECT_EQ(type8.GainEdit(row)->text(), store.GainEdit(row)->text());
  }
  EXPECT_EQ(type8.TypeList(4)->currentText(), " LPF -12dB  ");
  type8.SetTypeValue(4, 8);
  EXPECT_EQ(type8.TypeList(4)->currentText(), " Allpass 2  ");
  type8.ChangeLanguage();
  EXPECT_EQ(type8.GetTypeValue(4), 8);
}

TEST(BandPanelRows, GainPanelShowsTheGivenGainUntilTheEditCommits) {
  testApp();
  TMyPEQGain panel;
  panel.SetGainValue(0, 1.25);
  EXPECT_EQ(panel.GainEdit(0)->text(), "1.25dB");
  EXPECT_DOUBLE_EQ(panel.GetGainValue(0), 1.2);
  QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(panel.GainEdit(0), &focusOut);
  EXPECT_EQ(panel.GainEdit(0)->text(), "1.2dB");
}

TEST(BandPanelRows, HpLpWholeBandSetterFillsTheRowAndChangesOnce) {
  testApp();
  TMyPEQHpLp panel;
  int changes = 0;
  panel.OnChange = [&](TMyPEQHpLp* sender) {
    EXPECT_EQ(sender, &panel);
    ++changes;
  };
  panel.SetEqParamValue(0, 1000, 20, 3.5, 1, true);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(panel.FrequencyEdit(0)->text(), "1.00KHz");
  EXPECT_EQ(panel.QEdit(0)->text(), "1.26");
  EXPECT_EQ(panel.GainEdit(0)->text(), "3.5dB");
  EXPECT_EQ(panel.TypeList(0)->currentText(), " Low Shelf  ");
  EXPECT_TRUE(panel.GetBypassValue(0));
  panel.SetNowIndex(3);  // touching another row leaves row 0's flag
  EXPECT_TRUE(panel.GetBypassValue(0));
  EXPECT_FALSE(panel.GetBypassValue(3));
  EXPECT_EQ(panel.BypassButton(0)->palette().color(QPalette::Button), QColor(255, 128, 128));
}

TEST(BandPanelRows, PlainPanelLaysOutItsOwnGrid) {
  testApp();
  TMyPEQ panel;
  // 490 x 220 with 15 rows: w = (490 - 84) / 5, h = (220 - 15 - 30) / 16.
  const int w = 81, h = 10;
  EXPECT_EQ(panel.NumberLabel(1)->geometry(), QRect(8, h + 1 * (h + 2) + 17, 20, h - 2));
  EXPECT_EQ(panel.FrequencyEdit(1)->geometry(), QRect(40, h + (h + 2) + 17, w, h));
  EXPECT_EQ(panel.QEdit(1)->geometry(), QRect(28 + w + 24, h + (h + 2) + 16, w, h));
  // Up-downs sit inside the right end of their edit.
  const QRect q = panel.QEdit(1)->geometry();
  EXPECT_EQ(panel.QUpDown(1)->geometry(), QRect(q.right() + 1 - 2 - 20, q.top() + 2, 20, h - 1));
  EXPECT_TRUE(panel.QUpDown(1)->isVisibleTo(&panel));
  EXPECT_EQ(panel.BypassCheckBox(1)->text(), "ByPass");
  ASSERT_NE(panel.Title(4), nullptr);
  EXPECT_EQ(panel.Title(4)->text(), "Type");
  EXPECT_EQ(panel.Title(5), nullptr);  // no bypass title

  // Four rows or fewer: labels and up-downs are 18 high after a re-layout,
  // rows beyond the count hidden far below.
  for (int row = 0; row < 4; ++row) panel.SetTypeValue(row, 2);
  panel.SetChannelNumber(4);
  panel.resize(490, 300);
  panel.RePaint();
  EXPECT_EQ(panel.NumberLabel(0)->height(), 18);
  EXPECT_EQ(panel.GainUpDown(3)->height(), 18);
  EXPECT_FALSE(panel.FrequencyEdit(4)->isVisibleTo(&panel));
  EXPECT_GE(panel.FrequencyEdit(4)->y(), 10000);
  // A re-layout keeps every band's type (the user's choice is a value).
  for (int row = 0; row < 4; ++row) EXPECT_EQ(panel.TypeList(row)->currentText(), "High Shelf");
}

TEST(BandPanelRows, PlainPanelColoursAnyOfItsRows) {
  testApp();
  TMyPEQ panel;
  panel.SetChannelNumber(2);
  panel.SetColor(14, Qt::red);
  EXPECT_EQ(panel.FrequencyEdit(14)->palette().color(QPalette::Text), QColor(Qt::red));
  EXPECT_EQ(panel.BypassCheckBox(14)->palette().color(QPalette::WindowText), QColor(Qt::red));
  panel.SetColor(15, Qt::red);  // beyond the panel: nothing
  EXPECT_EQ(panel.BuiltRows(), 15);
  // Row numbers sit on the first ten marker colours, over again from row 11.
  EXPECT_EQ(panel.NumberLabel(0)->palette().color(QPalette::Window), QColor(255, 0, 0));
  EXPECT_EQ(panel.NumberLabel(10)->palette().color(QPalette::Window), QColor(255, 0, 0));
}

}  // namespace
