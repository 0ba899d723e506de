/*
 * Drives one seven-row TMyPEQAllpass through its setters, edits, up-downs, type lists, bypass
 * buttons and raw Qt events, then checks the stored positions, the texts shown and how often
 * OnChange fires. The fixture builds a fresh panel for each test and counts changes. Type and
 * LeaveFocus commit an edit the way Enter and a Tab away do. Frequency positions count grid steps
 * from 1000 Hz, gain positions count tenths of a dB, and Q positions index a table. Rows at or
 * beyond the channel count behave as absent.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>

#include "eqview/my_peq_allpass.h"
#include "eqview/up_down.h"
#include "qt_test_app.h"

namespace {

// Text colour of the row named by SetNowIndex or last touched by the user.
const QColor kGreen(0, 176, 0);
// Bypass button colour while that row's bypass is on.
const QColor kLightRed(255, 128, 128);

class BandStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testApp();
    panel = std::make_unique<TMyPEQAllpass>();
    // As an output EQ window sets it up.
    panel->resize(420, 173);
    // The handler is attached only after these setup calls, so setup adds nothing to the count.
    panel->SetChannelNumber(7);
    // The bypass-off colour that a button returns to when its flag is cleared.
    panel->SetBypassBackColor(QColor(192, 192, 192));
    panel->OnChange = [this](TMyPEQAllpass* sender) {
      EXPECT_EQ(sender, panel.get());
      ++changes;
    };
    changes = 0;
  }

  // Return commits the typed text just as a user's Enter does, running the same parse, store and
  // OnChange path.
  static void Type(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &press);
  }
  // A Tab-reason focus-out commits, unlike the window-switch reason tried in
  // SwitchingWindowsDoesNotCommitAnEditInProgress.
  static void LeaveFocus(QLineEdit* edit) {
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edit, &focusOut);
  }
  static QColor TextColour(QLineEdit* edit) { return edit->palette().color(QPalette::Text); }
  static QColor ButtonColour(QPushButton* b) { return b->palette().color(QPalette::Button); }

  std::unique_ptr<TMyPEQAllpass> panel;
  int changes = 0;
};

// 1000 Hz is the grid's position 0, and Q position 20 reads back as 1.26.
TEST_F(BandStoreTest, SetEqParamValueStoresAllFiveAndChangesOnce) {
  panel->SetEqParamValue(0, 1000, 20, -3.5, 0, false);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(panel->GetFreqPosition(0), 0);
  EXPECT_EQ(panel->GetQPosition(0), 20);
  EXPECT_EQ(panel->GetGainPosition(0), -35);
  EXPECT_DOUBLE_EQ(panel->GetFreqValue(0), 1000.0);
  EXPECT_DOUBLE_EQ(panel->GetQValue(0), 1.26);
  EXPECT_DOUBLE_EQ(panel->GetGainValue(0), -3.5);
  EXPECT_EQ(panel->GetTypeValue(0), 0);
  EXPECT_FALSE(panel->GetBypassValue(0));
  EXPECT_EQ(panel->FrequencyEdit(0)->text(), "1.00KHz");
  EXPECT_EQ(panel->QEdit(0)->text(), "1.26");
  EXPECT_EQ(panel->GainEdit(0)->text(), "-3.5dB");

  // The whole-band setter rounds 3.875 up to position 39, yet gives -38 for -3.875. The edit text
  // is formatted from the value given, so both show 3.9 in magnitude.
  panel->SetEqParamValue(1, 2000, 25, 3.875, 6, true);
  EXPECT_EQ(panel->GetGainPosition(1), 39);
  EXPECT_EQ(panel->GainEdit(1)->text(), "3.9dB");
  EXPECT_EQ(panel->GetTypeValue(1), 6);
  EXPECT_TRUE(panel->GetBypassValue(1));
  panel->SetEqParamValue(1, 2000, 25, -3.875, 6, true);
  EXPECT_EQ(panel->GetGainPosition(1), -38);
  EXPECT_EQ(panel->GainEdit(1)->text(), "-3.9dB");
}

TEST_F(BandStoreTest, SingleSettersFollowTheirRulesAndEachChange) {
  // 19.69 Hz and 20160 Hz are the bottom and top of the grid, at -170 and 130.
  panel->SetFreqValue(2, 19.69);
  EXPECT_EQ(panel->GetFreqPosition(2), -170);
  EXPECT_EQ(panel->FrequencyEdit(2)->text(), "19.7Hz");
  panel->SetFreqValue(2, 20160);
  EXPECT_EQ(panel->GetFreqPosition(2), 130);
  EXPECT_EQ(panel->FrequencyEdit(2)->text(), "20.16KHz");  // eight characters, kept whole
  // The Q argument is a table position, not a Q. 99.9 is truncated to 99, and the edit shows that
  // entry as 121.00.
  panel->SetQValue(2, 99.9);
  EXPECT_EQ(panel->GetQPosition(2), 99);
  EXPECT_EQ(panel->QEdit(2)->text(), "121.00");
  // Unlike the whole-band setter, SetGainValue truncates, giving 38 for 3.875.
  panel->SetGainValue(2, 3.875);
  EXPECT_EQ(panel->GetGainPosition(2), 38);
  EXPECT_EQ(panel->GainEdit(2)->text(), "3.9dB");
  panel->SetTypeValue(2, 4);
  EXPECT_EQ(panel->GetTypeValue(2), 4);
  panel->SetBypassValue(2, true);
  EXPECT_TRUE(panel->GetBypassValue(2));
  // Each of the six single setters reports exactly one change.
  EXPECT_EQ(changes, 6);
}

TEST_F(BandStoreTest, NonFiniteValuesNeverBecomePositions) {
  panel->SetEqParamValue(3, 1000, 20, 2.0, 0, false);
  // A NaN gain or Q is ignored, leaving the earlier position and text in place.
  panel->SetGainValue(3, std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(panel->GetGainPosition(3), 20);
  EXPECT_EQ(panel->GainEdit(3)->text(), "2.0dB");
  panel->SetQValue(3, std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(panel->GetQPosition(3), 20);
  // Zero and minus infinity are not refused but clamped to the bottom of their ranges.
  panel->SetFreqValue(3, 0.0);
  EXPECT_EQ(panel->GetFreqPosition(3), -170);
  panel->SetGainValue(3, -std::numeric_limits<double>::infinity());
  EXPECT_EQ(panel->GetGainPosition(3), -120);
  EXPECT_EQ(panel->GainEdit(3)->text(), "-12.0dB");
}

TEST_F(BandStoreTest, OutOfRangeRowsAndTypesDoNothing) {
  // Rows 7 and 49 exist in storage but lie beyond the channel count of 7. Like -1, 50 and 1000,
  // setters ignore them and getters return 0 and false.
  for (int row : {-1, 7, 49, 50, 1000}) {
    panel->SetFreqValue(row, 500);
    panel->SetQValue(row, 3);
    panel->SetGainValue(row, 1);
    panel->SetTypeValue(row, 1);
    panel->SetBypassValue(row, true);
    panel->SetEqParamValue(row, 500, 3, 1, 1, true);
    panel->SetColor(row, kGreen);
    panel->SetNowIndex(row);
    EXPECT_EQ(panel->GetFreqValue(row), 0);
    EXPECT_FALSE(panel->GetBypassValue(row));
  }
  // The type list has seven entries, 0 to 6, so SetTypeValue refuses 7 and -1 and reports no
  // change.
  panel->SetTypeValue(0, 7);
  panel->SetTypeValue(0, -1);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(panel->GetNowIndex(), 0);
}

// A whole band from a file or the device may carry a type the list lacks:
// the row then holds no type, never the one it held before.
TEST_F(BandStoreTest, AWholeBandWithATypeTheListLacksHoldsNone) {
  panel->SetEqParamValue(2, 1000, 20, 0, 3, false);
  EXPECT_EQ(panel->GetTypeValue(2), 3);
  // Here the whole-band setter clears the type to -1, whereas SetTypeValue leaves the old type
  // when given a value outside 0 to 6.
  for (int type : {7, 9, 255, -1}) {
    panel->SetEqParamValue(2, 1000, 20, 0, type, false);
    EXPECT_EQ(panel->GetTypeValue(2), -1) << type;
  }
  panel->SetEqParamValue(2, 1000, 20, 0, 6, false);
  EXPECT_EQ(panel->GetTypeValue(2), 6);
}

TEST_F(BandStoreTest, TypedValuesAreStoredShownAndReported) {
  struct Case {
    // Pointer to the const accessor that returns a row's edit, so one loop covers all three edits
    // of row 4.
    QLineEdit* (TMyPEQAllpass::*edit)(int) const;
    const char* typed;
    const char* shown;
  } cases[] = {
      {&TMyPEQAllpass::FrequencyEdit, "2k", "2.00KHz"},
      {&TMyPEQAllpass::FrequencyEdit, "0.0", "19.7Hz"},
      {&TMyPEQAllpass::QEdit, "200", "128.00"},
      {&TMyPEQAllpass::QEdit, "0.1", "0.40"},
      {&TMyPEQAllpass::GainEdit, "3.47dB", "3.4dB"},
      {&TMyPEQAllpass::GainEdit, "-15", "-12.0dB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    changes = 0;
    QLineEdit* edit = (panel.get()->*c.edit)(4);
    // 2k parses as 2 kHz. 0.0 clamps to the grid bottom, 200 and 0.1 clamp to Q's ends, 3.47 drops
    // its second decimal and -15 clamps to -12.
    Type(edit, c.typed);
    EXPECT_EQ(edit->text(), c.shown);
    EXPECT_EQ(changes, 1);
    // A commit also makes the edited row the now index.
    EXPECT_EQ(panel->GetNowIndex(), 4);
  }
  // Each edit keeps its last commit: 0.0 Hz gives -170, Q 0.1 gives 0 and -15 dB gives -120.
  EXPECT_EQ(panel->GetFreqPosition(4), -170);
  EXPECT_EQ(panel->GetQPosition(4), 0);
  EXPECT_EQ(panel->GetGainPosition(4), -120);
}

TEST_F(BandStoreTest, RefusedTextShowsTheStoredValueWithTheCaretAtTheEnd) {
  panel->SetEqParamValue(1, 2000, 25, -1.0, 0, false);
  changes = 0;
  struct Case {
    QLineEdit* edit;
    const char* typed;
    const char* shown;
  } cases[] = {
      {panel->FrequencyEdit(1), "0", "2.00KHz"},
      {panel->FrequencyEdit(1), "12a", "2.00KHz"},
      {panel->QEdit(1), "0", "1.70"},
      {panel->GainEdit(1), "--1", "-1.0dB"},
      {panel->GainEdit(1), "3.", "-1.0dB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    c.edit->setText(c.typed);
    // The caret is parked at the start so the check below proves the refused text moves it to the
    // end.
    c.edit->setCursorPosition(0);
    LeaveFocus(c.edit);  // focus leaving commits like Enter
    EXPECT_EQ(c.edit->text(), c.shown);
    EXPECT_EQ(c.edit->cursorPosition(), c.edit->text().size());
  }
  EXPECT_EQ(changes, 5);  // a refused text still reports the row as touched
  // The values set at the start are untouched: 2000 Hz is position 30, with Q 25 and gain -10.
  EXPECT_EQ(panel->GetFreqPosition(1), 30);
  EXPECT_EQ(panel->GetQPosition(1), 25);
  EXPECT_EQ(panel->GetGainPosition(1), -10);
}

TEST_F(BandStoreTest, SwitchingWindowsDoesNotCommitAnEditInProgress) {
  panel->GainEdit(0)->setText("5");
  // A focus-out caused by the window losing activation leaves the typed 5 uncommitted.
  QFocusEvent deactivated(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QCoreApplication::sendEvent(panel->GainEdit(0), &deactivated);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(panel->GetGainPosition(0), 0);
  LeaveFocus(panel->GainEdit(0));
  // The later Tab focus-out commits it, as 5 dB gives 50 tenths.
  EXPECT_EQ(panel->GetGainPosition(0), 50);
}

TEST_F(BandStoreTest, UpDownClicksStepTheValue) {
  panel->SetEqParamValue(0, 1000, 20, 0.0, 0, false);
  changes = 0;
  // One click moves one grid step: 1000 Hz becomes 1.02 kHz, gain 0.0 becomes -0.1 and Q position
  // 21 reads 1.30.
  panel->FrequencyUpDown(0)->Click(+1);
  EXPECT_EQ(panel->GetFreqPosition(0), 1);
  EXPECT_EQ(panel->FrequencyEdit(0)->text(), "1.02KHz");
  panel->GainUpDown(0)->Click(-1);
  EXPECT_EQ(panel->GainEdit(0)->text(), "-0.1dB");
  panel->QUpDown(0)->Click(+1);
  EXPECT_EQ(panel->QEdit(0)->text(), "1.30");
  panel->SetGainValue(0, 12);
  changes = 0;
  panel->GainUpDown(0)->Click(+1);  // at the top: stays
  EXPECT_EQ(panel->GetGainPosition(0), 120);
  // A click at the top of the range changes nothing, yet still reports one change.
  EXPECT_EQ(changes, 1);
}

TEST_F(BandStoreTest, TypeListAndBypassButtonReportTheirRow) {
  panel->TypeList(3)->setCurrentIndex(2);
  emit panel->TypeList(3)->activated(2);
  // Setting the index and emitting activated together count as one change.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(panel->GetNowIndex(), 3);
  // The previous index keeps the row that was current before this touch, 0 here and then 3.
  EXPECT_EQ(panel->GetPrevIndex(), 0);
  EXPECT_EQ(panel->GetTypeValue(3), 2);

  panel->BypassButton(5)->click();
  EXPECT_TRUE(panel->GetBypassValue(5));
  EXPECT_EQ(ButtonColour(panel->BypassButton(5)), kLightRed);
  EXPECT_EQ(panel->GetNowIndex(), 5);
  EXPECT_EQ(panel->GetPrevIndex(), 3);
  panel->BypassButton(5)->click();
  EXPECT_FALSE(panel->GetBypassValue(5));
  EXPECT_EQ(ButtonColour(panel->BypassButton(5)), QColor(192, 192, 192));
  // One change for the type choice and one for each bypass click.
  EXPECT_EQ(changes, 3);
}

TEST_F(BandStoreTest, BypassColoursFollowOnlyAChangeWithAHandler) {
  panel->OnChange = nullptr;
  panel->SetBypassValue(2, true);
  EXPECT_TRUE(panel->GetBypassValue(2));
  // Without a handler the flag is stored but the button keeps its off colour. The colour follows
  // only when Change runs with OnChange set.
  EXPECT_EQ(ButtonColour(panel->BypassButton(2)), QColor(192, 192, 192));
  panel->OnChange = [](TMyPEQAllpass*) {};
  panel->Change();
  EXPECT_EQ(ButtonColour(panel->BypassButton(2)), kLightRed);
}

TEST_F(BandStoreTest, NowIndexHighlightsAndMinusOneOnlyClears) {
  panel->SetNowIndex(2);
  EXPECT_EQ(panel->GetNowIndex(), 2);
  EXPECT_EQ(TextColour(panel->FrequencyEdit(2)), kGreen);
  EXPECT_EQ(TextColour(panel->GainEdit(2)), kGreen);
  EXPECT_EQ(TextColour(panel->QEdit(2)), kGreen);
  // -1 only clears the highlight, and the now index stays 2.
  panel->SetNowIndex(-1);
  EXPECT_EQ(panel->GetNowIndex(), 2);
  EXPECT_NE(TextColour(panel->FrequencyEdit(2)), kGreen);
  panel->SetNowIndex(4);
  EXPECT_EQ(TextColour(panel->FrequencyEdit(4)), kGreen);
  EXPECT_NE(TextColour(panel->FrequencyEdit(2)), kGreen);
  // Moving the highlight never reports a change.
  EXPECT_EQ(changes, 0);
}

TEST_F(BandStoreTest, NowIndexSameRowMovesTheHighlightFromThePreviousRow) {
  panel->SetNowIndex(1);
  Type(panel->GainEdit(3), "1");  // the user touched row 3: Prev 1, Now 3
  EXPECT_EQ(panel->GetPrevIndex(), 1);
  panel->SetNowIndex(3);
  // Setting the already current row moves the previous index onto it and removes the earlier row's
  // highlight.
  EXPECT_EQ(panel->GetPrevIndex(), 3);
  EXPECT_NE(TextColour(panel->FrequencyEdit(1)), kGreen);
  EXPECT_EQ(TextColour(panel->FrequencyEdit(3)), kGreen);
}

TEST_F(BandStoreTest, ChannelNumberIsKeptWithinOneToFiftyAndReported) {
  // 60 is clamped to 50, and 0 and -4 to 1. Each actual change reports, but a value equal to the
  // current one does not.
  panel->SetChannelNumber(60);
  EXPECT_EQ(panel->GetChannelNumber(), 50);
  EXPECT_EQ(changes, 1);
  panel->SetChannelNumber(0);
  EXPECT_EQ(panel->GetChannelNumber(), 1);
  panel->SetChannelNumber(-4);
  EXPECT_EQ(panel->GetChannelNumber(), 1);
  panel->SetChannelNumber(1);  // unchanged: nothing
  EXPECT_EQ(changes, 3);
  panel->SetTopBottomSpace(0x1ff);
  // The space is kept within one byte, so 0x1ff comes back as 0xff.
  EXPECT_EQ(panel->GetTopBottomSpace(), 0xff);
}

TEST_F(BandStoreTest, ReLayoutKeepsEveryRowsTypeAndHidesUnusedRows) {
  for (int row = 0; row < 7; ++row) panel->SetTypeValue(row, row);
  panel->resize(600, 300);
  // A re-layout at a new size rebuilds positions but not values, so each row keeps its type and
  // the list keeps its seven entries.
  panel->RePaint();
  for (int row = 0; row < 7; ++row) EXPECT_EQ(panel->GetTypeValue(row), row);
  EXPECT_EQ(panel->TypeList(0)->count(), 7);
  EXPECT_FALSE(panel->FrequencyEdit(7)->isVisibleTo(panel.get()));
  EXPECT_TRUE(panel->FrequencyEdit(6)->isVisibleTo(panel.get()));
  // Up-downs stay hidden until SetUpdownVisable(true).
  EXPECT_FALSE(panel->FrequencyUpDown(0)->isVisibleTo(panel.get()));
  panel->SetUpdownVisable(true);
  EXPECT_TRUE(panel->FrequencyUpDown(0)->isVisibleTo(panel.get()));
  // Retranslating the type lists also keeps each row's type.
  panel->ChangeLanguage();
  for (int row = 0; row < 7; ++row) EXPECT_EQ(panel->GetTypeValue(row), row);
}

TEST_F(BandStoreTest, MouseEventsReachTheirHandlers) {
  int downs = 0;
  panel->OnEditMouseDown = [&](TMyPEQAllpass* sender, Qt::MouseButton button,
                               Qt::KeyboardModifiers, int x, int y) {
    EXPECT_EQ(sender, panel.get());
    EXPECT_EQ(button, Qt::LeftButton);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
    ++downs;
  };
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 4), QPointF(3, 4), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  // The press on row 6's Q edit passes its button and local coordinates to OnEditMouseDown and
  // makes row 6 current.
  QCoreApplication::sendEvent(panel->QEdit(6), &press);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(panel->GetNowIndex(), 6);

  panel->SetTypeValue(2, 3);
  int wheels = 0;
  panel->OnPeqTypeMouseWheel = [&](QComboBox* sender, Qt::KeyboardModifiers, int delta, QPoint,
                                   bool& handled) {
    EXPECT_EQ(sender, panel->TypeList(2));
    // The delta is the wheel's vertical angle delta, one notch down.
    EXPECT_EQ(delta, -120);
    // Marking the wheel handled stops the list's own wheel step, so type 3 stays.
    handled = true;
    ++wheels;
  };
  QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(panel->TypeList(2), &wheel);
  EXPECT_EQ(wheels, 1);
  EXPECT_EQ(panel->GetTypeValue(2), 3);  // handled: the list did not move
}

}  // namespace
