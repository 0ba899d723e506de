// The link matrix without its buttons: click sequences give the rows'
// choices and the closed buttons, Set's plan follows from them and the
// model's masks, and the masks shown again rebuild the same matrix.
#include "app/dialogs/link_matrix.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "device/channel_index.h"

namespace {
constexpr int kIn = model::kInputCount;
constexpr int In(int k) { return k; }                   // In A = In(0)
constexpr int Out(int n) { return kIn + n - 1; }        // Out 1 = Out(1)
constexpr int kLastOut = model::kChannelCount - 1;      // Out 8, or Out 6
constexpr uint16_t Bit(int ch) { return static_cast<uint16_t>(1u << SideIndex(ch)); }

using Step = LinkStep;
Step Copy(int leader, int joining) { return {Step::Kind::Copy, leader, joining}; }
Step Mask(int ch, int mask) { return {Step::Kind::Mask, ch, mask}; }

// The factory masks (each channel its own bit) with `changes` over them.
std::array<uint16_t, model::kChannelCount> Masks(const std::map<int, uint16_t>& changes) {
  std::array<uint16_t, model::kChannelCount> masks{};
  for (int ch = 0; ch < model::kChannelCount; ++ch) masks[static_cast<std::size_t>(ch)] = Bit(ch);
  for (const auto& [ch, mask] : changes) masks[static_cast<std::size_t>(ch)] = mask;
  return masks;
}

// The matrix as a refresh leaves it for `masks`.
LinkMatrix Shown(const std::array<uint16_t, model::kChannelCount>& masks) {
  LinkMatrix matrix;
  for (int ch = 0; ch < model::kChannelCount; ++ch)
    matrix.ShowLinkMask(ch, masks[static_cast<std::size_t>(ch)]);
  return matrix;
}

std::set<std::pair<int, int>> ClosedButtons(const LinkMatrix& matrix) {
  std::set<std::pair<int, int>> closed;
  for (int ch = 0; ch < model::kChannelCount; ++ch)
    for (int col = SideFirstChannel(ch); col <= ch; ++col)
      if (!matrix.Enabled(ch, col)) closed.insert({ch, col});
  return closed;
}

struct MatrixCase {
  const char* name;
  int inputsNeeded;                       // the case names inputs up to this count
  std::map<int, uint16_t> modelMasks;     // over the factory masks
  std::vector<std::pair<int, int>> clicks;  // (row, column)
  std::map<int, int> joined;              // rows that end in another's group: row -> leader
  std::set<std::pair<int, int>> closed;   // buttons that end disabled
  std::vector<Step> plan;
};

std::vector<MatrixCase> Cases() {
  return {
      {"FactoryMasksLeaveEveryRowOnItsDiagonal", 2, {}, {}, {}, {}, {}},
      {"InBJoinsInA", 2, {}, {{In(1), In(0)}}, {{In(1), In(0)}},
       // 4x8: rows C and D lose column B.
       kIn == 4 ? std::set<std::pair<int, int>>{{In(2), In(1)}, {In(3), In(1)}}
                : std::set<std::pair<int, int>>{},
       {Copy(In(0), In(1)), Mask(In(0), 0x03), Mask(In(1), 0x00)}},
      {"InBLeadingInCJoinsInASoInCLeadsItselfAgain", 4, {{In(1), 0x06}, {In(2), 0}},
       {{In(1), In(0)}}, {{In(1), In(0)}}, {{In(2), In(1)}, {In(3), In(1)}},
       {Copy(In(0), In(1)), Mask(In(0), 0x03), Mask(In(1), 0x00), Mask(In(2), 0x04)}},
      {"LastOutputJoinsOut1", 2, {}, {{kLastOut, Out(1)}}, {{kLastOut, Out(1)}}, {},
       {Copy(Out(1), kLastOut), Mask(Out(1), Bit(Out(1)) | Bit(kLastOut)), Mask(kLastOut, 0)}},
      {"AMemberLeavingToLeadItselfIsNotCopiedOnto", 2, {{Out(1), 0x03}, {Out(2), 0}},
       {{Out(2), Out(2)}}, {}, {},
       {Mask(Out(1), 0x01), Mask(Out(2), 0x02)}},
      {"ClickingBackToTheModelsGroupsPlansNothing", 2, {{Out(1), 0x03}, {Out(2), 0}},
       {{Out(2), Out(2)}, {Out(2), Out(1)}}, {{Out(2), Out(1)}},
       {{Out(3), Out(2)}, {Out(4), Out(2)}, {Out(5), Out(2)}, {Out(6), Out(2)}, {Out(7), Out(2)},
        {Out(8), Out(2)}},
       {}},
      {"Out3JoinsOut2ThenOut2JoinsOut1AndOut3LeadsItselfAgain", 2, {},
       {{Out(3), Out(2)}, {Out(2), Out(1)}}, {{Out(2), Out(1)}},
       {{Out(3), Out(2)}, {Out(4), Out(2)}, {Out(5), Out(2)}, {Out(6), Out(2)}, {Out(7), Out(2)},
        {Out(8), Out(2)}},
       {Copy(Out(1), Out(2)), Mask(Out(1), 0x03), Mask(Out(2), 0)}},
      {"Out4AndOut5JoinOut3", 2, {}, {{Out(4), Out(3)}, {Out(5), Out(3)}},
       {{Out(4), Out(3)}, {Out(5), Out(3)}},
       {{Out(5), Out(4)}, {Out(6), Out(4)}, {Out(7), Out(4)}, {Out(8), Out(4)}, {Out(6), Out(5)},
        {Out(7), Out(5)}, {Out(8), Out(5)}},
       {Copy(Out(3), Out(4)), Copy(Out(3), Out(5)), Mask(Out(3), 0x1C), Mask(Out(4), 0),
        Mask(Out(5), 0)}},
      {"OnlyTheChannelNewToAGroupIsCopiedOnto", 2, {{Out(1), 0x03}, {Out(2), 0}},
       {{Out(3), Out(1)}}, {{Out(2), Out(1)}, {Out(3), Out(1)}},
       {{Out(3), Out(2)}, {Out(4), Out(2)}, {Out(5), Out(2)}, {Out(6), Out(2)}, {Out(7), Out(2)},
        {Out(8), Out(2)}, {Out(4), Out(3)}, {Out(5), Out(3)}, {Out(6), Out(3)}, {Out(7), Out(3)},
        {Out(8), Out(3)}},
       {Copy(Out(1), Out(3)), Mask(Out(1), 0x07), Mask(Out(3), 0)}},
      {"ClicksOffTheTriangleAreIgnored", 2, {},
       {{In(0), In(1)}, {Out(1), In(0)}, {Out(2), Out(3)}}, {}, {}, {}},
  };
}

class LinkMatrixCases : public ::testing::TestWithParam<MatrixCase> {};

TEST_P(LinkMatrixCases, ClicksGiveTheRowsTheClosedButtonsAndSetsPlan) {
  const MatrixCase& c = GetParam();
  if (kIn < c.inputsNeeded) GTEST_SKIP() << "needs inputs this build lacks";
  const auto masks = Masks(c.modelMasks);
  LinkMatrix matrix = Shown(masks);
  for (const auto& [row, col] : c.clicks) matrix.Click(row, col);

  for (int ch = 0; ch < model::kChannelCount; ++ch) {
    const auto joined = c.joined.find(ch);
    EXPECT_EQ(matrix.Chosen(ch), joined == c.joined.end() ? ch : joined->second) << "row " << ch;
  }
  std::set<std::pair<int, int>> closed;
  for (const auto& button : c.closed)
    if (IsValidChannel(button.first)) closed.insert(button);
  EXPECT_EQ(ClosedButtons(matrix), closed);

  const LinkPlan plan = PlanLinkSet(matrix, [&](int ch) { return masks[static_cast<std::size_t>(ch)]; });
  EXPECT_EQ(plan.steps, c.plan);
  EXPECT_EQ(plan.changed, !c.plan.empty());
}

INSTANTIATE_TEST_SUITE_P(Clicks, LinkMatrixCases, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Set's masks shown again, as the refresh after Set shows them, give back the
// matrix the user left: the same choice and the same open buttons in every
// row, for any sequence of clicks on open buttons.
TEST(LinkMatrix, TheMasksOfAnyMatrixShowTheSameMatrixAgain) {
  std::mt19937 random(20240611);
  for (int round = 0; round < 300; ++round) {
    LinkMatrix edited;
    const int clicks = static_cast<int>(random() % 12);
    for (int i = 0; i < clicks; ++i) {
      const int row = static_cast<int>(random() % model::kChannelCount);
      const int col = SideFirstChannel(row) + static_cast<int>(random() % (SideIndex(row) + 1));
      if (edited.Enabled(row, col)) edited.Click(row, col);
    }
    std::array<uint16_t, model::kChannelCount> masks{};
    for (int ch = 0; ch < model::kChannelCount; ++ch) masks[static_cast<std::size_t>(ch)] = edited.MaskOf(ch);
    const LinkMatrix shown = Shown(masks);
    for (int ch = 0; ch < model::kChannelCount; ++ch) {
      ASSERT_EQ(shown.Chosen(ch), edited.Chosen(ch)) << "round " << round << " row " << ch;
      for (int col = SideFirstChannel(ch); col <= ch; ++col)
        ASSERT_EQ(shown.Enabled(ch, col), edited.Enabled(ch, col))
            << "round " << round << " button " << ch << "/" << col;
    }
    // And Set against those masks has nothing left to do.
    const LinkPlan plan = PlanLinkSet(edited, [&](int ch) { return masks[static_cast<std::size_t>(ch)]; });
    ASSERT_TRUE(plan.steps.empty());
    ASSERT_FALSE(plan.changed);
  }
}

// A group leader's mask lists its members, each member holds 0: every
// diagonal down for the factory masks, and a three-channel group shown from
// its leader's mask alone.
TEST(LinkMatrix, ShowLinkMaskPutsEachMemberUnderItsLeader) {
  const LinkMatrix factory = Shown(Masks({}));
  for (int ch = 0; ch < model::kChannelCount; ++ch) EXPECT_EQ(factory.Chosen(ch), ch);

  const LinkMatrix group = Shown(Masks({{Out(2), 0x1A}, {Out(4), 0}, {Out(5), 0}}));
  EXPECT_EQ(group.Chosen(Out(2)), Out(2));
  EXPECT_EQ(group.Chosen(Out(4)), Out(2));
  EXPECT_EQ(group.Chosen(Out(5)), Out(2));
  EXPECT_EQ(group.Chosen(Out(3)), Out(3));
  EXPECT_FALSE(group.Enabled(Out(5), Out(4)));
  EXPECT_TRUE(group.Enabled(Out(5), Out(3)));
}

}  // namespace
