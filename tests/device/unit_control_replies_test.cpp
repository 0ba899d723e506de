#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/unit_control.h"
#include "recording_host.h"

namespace {
constexpr std::size_t kPage = LUnitControl::kPageSize;

// A page payload: the page number, then `count` bytes, each derived from its
// absolute buffer position and a seed so stale and fresh data differ.
std::vector<uint8_t> Page(int page, std::size_t count, uint8_t seed) {
  std::vector<uint8_t> payload{static_cast<uint8_t>(page)};
  for (std::size_t i = 0; i < count; ++i)
    payload.push_back(static_cast<uint8_t>(kPage * static_cast<std::size_t>(page) + i + seed));
  return payload;
}

uint8_t Expected(std::size_t at, uint8_t seed) { return static_cast<uint8_t>(at + seed); }

class UnitControlReplies : public ::testing::Test {
 protected:
  RecordingHost host;
  LUnitControl model{host};
};
}  // namespace

TEST_F(UnitControlReplies, StatePagesInOrderReplaceAllButTheReservedWord) {
  PresetImage image = model.GetImage();
  image.SetWord(0, 0xBEEF);
  model.ReplaceImage(image);
  for (int p = 0; p <= model::kStateLastPage; ++p) {
    const bool last = p == model::kStateLastPage;
    EXPECT_EQ(model.ReceiveStatePage(Page(p, kPage, 3)), last) << p;
    if (!last) {
      EXPECT_EQ(model.GetImage(), image) << "image changed before the last page";
    }
  }
  EXPECT_EQ(model.GetImage().Word(0), 0xBEEF);
  for (std::size_t at = 2; at < PresetImage::kSize; ++at)
    ASSERT_EQ(model.GetImage().Byte(at), Expected(at, 3)) << at;
}

TEST_F(UnitControlReplies, OverlongAndOutOfRangePagesStayInsideTheBuffer) {
  // An overlong page spills into the next page's place (the next page then
  // overwrites it); at the end of the buffer the excess is dropped.
  model.ReceiveStatePage(Page(0, 70, 1));
  EXPECT_EQ(model.GetPageBuffer()[60], Expected(60, 1));
  const int last = model::kStateLastPage;
  EXPECT_TRUE(model.ReceiveStatePage(Page(last, 200, 1)));
  EXPECT_EQ(model.GetPageBuffer().back(), Expected(model::kPageBufferSize - 1, 1));

  // Page 255 writes nothing but still completes with what the buffer holds.
  const LUnitControl::PageBuffer before = model.GetPageBuffer();
  std::vector<uint8_t> far = {255};
  far.insert(far.end(), 50, 0xEE);
  EXPECT_TRUE(model.ReceiveStatePage(far));
  EXPECT_EQ(model.GetPageBuffer(), before);
  EXPECT_EQ(model.GetImage().Byte(PresetImage::kSize - 1), before[PresetImage::kSize - 1]);
}

TEST_F(UnitControlReplies, EarlyLastPageCompletesWithStaleBuffer) {
  const PresetImage factory = model.GetImage();
  EXPECT_TRUE(model.ReceiveStatePage(Page(model::kStateLastPage, 0, 0)));
  // The buffer held nothing yet: everything but the reserved word is now 0.
  EXPECT_EQ(model.PresetName(), std::string(14, '\0'));
  EXPECT_EQ(model.GetGain(0), 0);
  EXPECT_NE(model.GetImage(), factory);
}

TEST_F(UnitControlReplies, EmptyPagePayloadChangesNothing) {
  const PresetImage before = model.GetImage();
  EXPECT_FALSE(model.ReceiveStatePage({}));
  EXPECT_FALSE(model.ReceivePresetPage(1, {}));
  EXPECT_EQ(model.GetImage(), before);
  EXPECT_EQ(model.GetStoredPresets()[0].number, 0);
}

TEST_F(UnitControlReplies, PresetPagesFileTheBufferUnderThePresetNumber) {
  // A state read first leaves its data in the buffer; the preset pages then
  // cover at least the stored part of the image, and what they do not cover
  // is the factory image's, never the program read before.
  for (int p = 0; p <= model::kStateLastPage; ++p) model.ReceiveStatePage(Page(p, kPage, 5));
  for (int p = 0; p <= model::kPresetLastPage; ++p)
    EXPECT_EQ(model.ReceivePresetPage(30, Page(p, kPage, 9)), p == model::kPresetLastPage);
  const auto& stored = model.GetStoredPresets()[29];
  EXPECT_EQ(stored.number, 30);
  const std::size_t covered = kPage * (model::kPresetLastPage + 1);
  EXPECT_GE(covered, kImageLayout.StoredPresetEnd());
  for (std::size_t at = 0; at < PresetImage::kSize; ++at)
    ASSERT_EQ(stored.image.Byte(at), at < covered ? Expected(at, 9) : PresetImage::Factory().Byte(at))
        << at;
  EXPECT_EQ(model.GetStoredPresets()[0].number, 0);
}

TEST_F(UnitControlReplies, PresetPageForAPresetOutsideOneToThirtyIsIgnored) {
  const LUnitControl::PageBuffer before = model.GetPageBuffer();
  for (const int number : {0, 31, -1})
    EXPECT_FALSE(model.ReceivePresetPage(number, Page(model::kPresetLastPage, kPage, 1)));
  EXPECT_EQ(model.GetPageBuffer(), before);
  for (const auto& preset : model.GetStoredPresets()) EXPECT_EQ(preset.number, 0);
}

TEST_F(UnitControlReplies, PresetFlags) {
  std::vector<uint8_t> flags(30, 0);
  flags[0] = 255;
  flags[1] = 254;
  flags[29] = 255;
  model.StorePresetFlags(flags);
  EXPECT_TRUE(model.IsPresetPresent(0));
  EXPECT_FALSE(model.IsPresetPresent(1));
  EXPECT_TRUE(model.IsPresetPresent(29));
  EXPECT_FALSE(model.IsPresetPresent(30));
  EXPECT_FALSE(model.IsPresetPresent(-1));

  // A short reply leaves the flags as they were.
  model.StorePresetFlags(std::vector<uint8_t>(29, 0));
  EXPECT_TRUE(model.IsPresetPresent(0));

  model.SetPresetPresent(5);
  model.SetPresetPresent(30);
  EXPECT_TRUE(model.IsPresetPresent(5));
  EXPECT_EQ(model.GetPresetFlags()[5], 1);
}

TEST_F(UnitControlReplies, PresetListNamesTurnNulIntoBlankAndShiftTheStoreRow) {
  std::vector<uint8_t> payload = {0, 'V', 'o', 'c', 'a', 'l', 0, 0, 0, 0, 0, 0, 0, 0, 0};
  model.SetPresetListName(1, payload);
  EXPECT_EQ(host.recallRows.at(1), "Vocal         ");
  EXPECT_EQ(host.storeRows.at(0), "Vocal         ");
  payload[0] = 29;
  model.SetPresetListName(30, payload);
  EXPECT_EQ(host.recallRows.at(30), "Vocal         ");
  EXPECT_EQ(host.storeRows.at(29), "Vocal         ");

  // Slot 30 and above does not exist; short payloads carry no whole name.
  const int calls = host.recallCalls + host.storeCalls;
  model.SetPresetListName(31, payload);
  model.SetPresetListName(0, payload);
  model.SetPresetListName(2, std::vector<uint8_t>(payload.begin(), payload.end() - 1));
  EXPECT_EQ(host.recallCalls + host.storeCalls, calls);
}

TEST_F(UnitControlReplies, ResetPresetNameListsFillsThirtyRowsOfEachList) {
  model.ResetPresetNameLists();
  EXPECT_EQ(host.recallRows.size(), 30u);
  EXPECT_EQ(host.storeRows.size(), 30u);
  EXPECT_EQ(host.recallRows.begin()->first, 1);
  EXPECT_EQ(host.storeRows.begin()->first, 0);
  EXPECT_EQ(host.recallRows.at(30), "Default Preset");
  EXPECT_EQ(host.storeRows.at(29), "Default Preset");
}

TEST_F(UnitControlReplies, PresetNameNeedsFourteenBytes) {
  model.StorePresetName(std::string_view("Too short 13."));
  EXPECT_EQ(model.PresetName(), "Default Preset");
  const std::vector<uint8_t> reply = {'B', 'a', 'n', 'd', ' ', 'R', 'e', 'h', 'e',
                                      'a', 'r', 's', 'a', 'l', 'X'};
  model.StorePresetName(reply);
  EXPECT_EQ(model.PresetName(), "Band Rehearsal");
  EXPECT_EQ(model.GetChannelName(0).substr(0, 3), "InA");  // the name ends at byte 15
}

TEST_F(UnitControlReplies, UnitInfoTakesNineteenBytesAndIgnoresShortReplies) {
  std::vector<uint8_t> reply(25);
  for (std::size_t i = 0; i < reply.size(); ++i) reply[i] = static_cast<uint8_t>(i + 1);
  model.StoreUnitInfo(std::vector<uint8_t>(reply.begin(), reply.begin() + 18));
  EXPECT_EQ(model.GetUnitInfo(), LUnitControl::UnitInfo{});
  model.StoreUnitInfo(reply);
  for (std::size_t i = 0; i < LUnitControl::kUnitInfoSize; ++i)
    EXPECT_EQ(model.GetUnitInfo()[i], i + 1);
}
