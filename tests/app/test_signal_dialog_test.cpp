// The test-signal dialog: what each choice sends, stores and shows, and that
// filling it from the model sends nothing.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/dialogs/fm_test.h"
#include "device/command_codes.h"
#include "fake_main_window_services.h"
#include "qt_test_app.h"

namespace {

class TestSignalDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { dialog.show(); }
  ~TestSignalDialogTest() override { dialog.close(); }

  // As the refresh from the model does it: sending suppressed.
  void Fill(uint16_t source, uint16_t sineFreqIndex) {
    services.uiSyncFlag = true;
    dialog.ShowSource(source, sineFreqIndex);
    services.uiSyncFlag = false;
  }

  // The user opens the frequency list and clicks an entry.
  void ChooseFrequency(int index) {
    QComboBox* list = dialog.sineFreqList();
    list->showPopup();
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(waitUntil([&] { return view->isVisible(); }));
    view->scrollTo(view->model()->index(index, 0));
    const QRect item = view->visualRect(view->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    ASSERT_TRUE(waitUntil([&] { return !view->isVisible(); }));
  }

  // (source, sine index) of every record sent, in order.
  std::vector<std::pair<int, int>> Sent() const {
    std::vector<std::pair<int, int>> played;
    for (const SentRecord& r : services.sent) {
      EXPECT_EQ(r.code, CMD_WORK_MODE);
      EXPECT_EQ(r.queueFlag, 1);
      EXPECT_EQ(r.payload.size(), 2u);
      if (r.payload.size() == 2) played.emplace_back(r.payload[0], r.payload[1]);
    }
    return played;
  }

  QApplication& app = testApp();
  FakeMainWindowServices services;
  int indicatorShown = 0;
  TfmTest dialog{services, [this] { ++indicatorShown; }};
};

TEST_F(TestSignalDialogTest, EachSourceIsSentStoredAndShownOnce) {
  const struct {
    int shownSource;  // what the model had
    int listIndex;    // where the frequency list stands
    int clicked;
  } cases[] = {
      {TfmTest::kAnalogIn, 0, TfmTest::kPinkNoise},
      {TfmTest::kAnalogIn, 5, TfmTest::kWhiteNoise},  // 63Hz in the list: (2, 5)
      {TfmTest::kPinkNoise, 30, TfmTest::kSineWave},
      {TfmTest::kWhiteNoise, 12, TfmTest::kAnalogIn},  // the index goes along
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clicked);
    Fill(static_cast<uint16_t>(c.shownSource), 0);
    dialog.sineFreqList()->setCurrentIndex(c.listIndex);
    services.sent.clear();
    indicatorShown = 0;

    QTest::mouseClick(dialog.sourceButton(c.clicked), Qt::LeftButton);
    EXPECT_EQ(Sent(), (std::vector<std::pair<int, int>>{{c.clicked, c.listIndex}}));
    EXPECT_EQ(services.model.GetTestSource(), c.clicked);
    EXPECT_EQ(services.model.GetTestFreq(), c.listIndex);
    EXPECT_EQ(indicatorShown, 1);

    // The selected source clicked again is no new choice.
    QTest::mouseClick(dialog.sourceButton(c.clicked), Qt::LeftButton);
    EXPECT_EQ(services.sent.size(), 1u);
  }
}

TEST_F(TestSignalDialogTest, AFrequencyChosenSelectsTheSineAndIsSentAgainOnlyWhenItSwitched) {
  ASSERT_TRUE(dialog.sourceButton(TfmTest::kAnalogIn)->isChecked());
  ChooseFrequency(17);  // 1KHz
  EXPECT_TRUE(dialog.sourceButton(TfmTest::kSineWave)->isChecked());
  EXPECT_EQ(Sent(), (std::vector<std::pair<int, int>>{{3, 17}, {3, 17}}));
  ChooseFrequency(20);  // 2KHz, the sine already playing
  EXPECT_EQ(Sent(), (std::vector<std::pair<int, int>>{{3, 17}, {3, 17}, {3, 20}}));
  EXPECT_EQ(services.model.GetTestSource(), 3);
  EXPECT_EQ(services.model.GetTestFreq(), 20);
  EXPECT_EQ(indicatorShown, 3);
}

TEST_F(TestSignalDialogTest, FillingFromTheModelSendsNothingAndKeepsTheIndexInTheList) {
  const struct {
    uint16_t source, sineIndex;
    int checked, listIndex;
  } cases[] = {
      {3, 17, TfmTest::kSineWave, 17},
      {1, 9, TfmTest::kPinkNoise, 17},    // not the sine: the list stays
      {7, 4, TfmTest::kPinkNoise, 17},    // unknown source: nothing changes
      {3, 40, TfmTest::kSineWave, 30},    // past the list: its last entry
      {3, 0xFFFF, TfmTest::kSineWave, 30},
      {0, 2, TfmTest::kAnalogIn, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.source << "," << c.sineIndex);
    Fill(c.source, c.sineIndex);
    EXPECT_TRUE(dialog.sourceButton(c.checked)->isChecked());
    EXPECT_EQ(dialog.sineFreqList()->currentIndex(), c.listIndex);
  }
  EXPECT_TRUE(services.sent.empty());
  EXPECT_EQ(indicatorShown, 0);

  // An index the processor reported out of range is never sent on.
  Fill(3, 99);
  QTest::mouseClick(dialog.sourceButton(TfmTest::kPinkNoise), Qt::LeftButton);
  EXPECT_EQ(Sent(), (std::vector<std::pair<int, int>>{{1, 30}}));
  EXPECT_EQ(services.model.GetTestFreq(), 30);
}

TEST_F(TestSignalDialogTest, ListsTheThirtyOneFrequenciesAndTakesItsCaptionsWhenShown) {
  QComboBox* list = dialog.sineFreqList();
  ASSERT_EQ(list->count(), 31);
  EXPECT_EQ(list->itemText(0), "20Hz");
  EXPECT_EQ(list->itemText(17), "1KHz");
  EXPECT_EQ(list->itemText(30), "20KHz");
  EXPECT_EQ(dialog.windowTitle(), "Input Signal Select");
  // Each button named for the source it sends.
  const char* const captions[TfmTest::kSourceCount] = {"Analog Input", "Pink Noise", "White Noise",
                                                       "Sine Wave"};
  for (int source = 0; source < TfmTest::kSourceCount; ++source)
    EXPECT_EQ(dialog.sourceButton(source)->text(), captions[source]) << source;

  dialog.close();
  services.language.SetLanguage(Language::ChineseGB);
  dialog.showDialog();
  EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("输入信号选择"));
  EXPECT_EQ(dialog.sourceButton(TfmTest::kSineWave)->text(), QString::fromUtf8("正弦波"));
  dialog.exitButton()->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(services.sent.empty());  // closing leaves the signal as it is
}

}  // namespace
