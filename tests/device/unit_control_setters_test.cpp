/*
 * Checks LUnitControl's setters against a RecordingHost that keeps every record the model sends.
 * Cases() describes each per-channel setter once: how to apply it, a probe that renders the
 * channel's values as a string, and the one record it must send. The linked and unlinked tests run
 * every case, capture each channel's probe before the edit and compare afterwards through
 * ChangedChannels. The remaining tests pin image byte positions, link-group resolution, shared
 * mute and bypass bits, rejected targets, name handling, store-only setters and CopyChannel. Each
 * test builds its own host and model, so only the static case table is shared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "device/command_codes.h"
#include "device/unit_control.h"
#include "recording_host.h"

namespace {
// Short alias so word offsets such as L.LinkMask(ch) stay readable in the tables below.
const ImageLayout& L = kImageLayout;
// Channel numbers run inputs first, then outputs, so the first output's number equals the input
// count.
constexpr int kFirstOutput = model::kInputCount;

// What a setter edits, how to see it on any channel, and the one record it
// must send for the edited channel.
struct SetterCase {
  // Shown in SCOPED_TRACE so a failure names the setter.
  const char* name;
  // outputsOnly and inputsOnly limit which channels ChangedChannels probes and which side the
  // linked test picks.
  bool outputsOnly;
  bool inputsOnly;
  // Controls the expected change set: the whole linked group when true, otherwise only the edited
  // channel.
  bool walksGroup;  // false: the edited channel only
  std::function<void(LUnitControl&, int ch)> apply;
  std::function<std::string(const LUnitControl&, int ch)> probe;
  // code, payload and queueFlag describe the single record a sending edit must produce.
  uint8_t code;
  std::function<std::vector<uint8_t>(int ch)> payload;
  int queueFlag;
};

// Renders values as comma-terminated decimals so probes compare as plain strings, e.g. {1, 2}
// gives "1,2,".
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += std::to_string(v) + ",";
  return s;
}

// Keeps each value's low byte only, so P({0x0102}) yields {0x02}.
std::vector<uint8_t> P(std::initializer_list<int> values) {
  std::vector<uint8_t> bytes;
  for (int v : values) bytes.push_back(static_cast<uint8_t>(v));
  return bytes;
}

// Built once as a function-local static and shared by every test that walks the table.
const std::vector<SetterCase>& Cases() {
  // Payloads start with the channel and send 16-bit values low byte first: gate release 300 goes
  // out as 44,1 and compressor release 1000 as 0xE8,3. Some fields are narrowed: SetMatrix 0x0103
  // sends only 0x03, SetLinkMask 0x0121 only 0x21, and SetPolarity 5 sends 1.
  static const std::vector<SetterCase> cases = {
      {"SetPeqBand", false, false, true,
       [](LUnitControl& m, int ch) { m.SetPeqBand(ch, 1, PeqBand{100, 150, 30, 2}, 1); },
       [](const LUnitControl& m, int ch) {
         const PeqBand b = m.GetPeqBand(ch, 1);
         return Bytes({b.gainIndex, b.freqIndex, b.qIndex, b.peqType, m.GetPeqBypass(ch, 1)});
       },
       CMD_PEQ, [](int ch) { return P({ch, 1, 100, 0, 150, 0, 30, 2, 1}); }, 0},
      {"SetHighPass", false, false, true,
       [](LUnitControl& m, int ch) { m.SetHighPass(ch, CrossoverParams{10, 250, 3, 8}); },
       [](const LUnitControl& m, int ch) {
         // The probe reads both crossover halves, so a high-pass setter that touched the low-pass
         // fields would show up as a change.
         const CrossoverParams c = m.GetCrossover(ch);
         return Bytes({c.highPassFreq, c.highPassType, c.lowPassFreq, c.lowPassType});
       },
       CMD_HIGH_PASS, [](int ch) { return P({ch, 10, 0, 3}); }, 0},
      {"SetLowPass", false, false, true,
       [](LUnitControl& m, int ch) { m.SetLowPass(ch, CrossoverParams{10, 0x0102, 3, 8}); },
       [](const LUnitControl& m, int ch) {
         const CrossoverParams c = m.GetCrossover(ch);
         return Bytes({c.highPassFreq, c.highPassType, c.lowPassFreq, c.lowPassType});
       },
       CMD_LOW_PASS, [](int ch) { return P({ch, 2, 1, 8}); }, 0},
      {"SetGate", false, true, true,
       [](LUnitControl& m, int ch) { m.SetGate(ch, GateParams{5, 200, 300, 100}); },
       [](const LUnitControl& m, int ch) {
         const GateParams g = m.GetGate(ch);
         return Bytes({g.attack, g.release, g.hold, g.threshold});
       },
       CMD_GATE, [](int ch) { return P({ch, 5, 0, 200, 0, 44, 1, 100, 0}); }, 0},
      {"SetComp", true, false, true,
       [](LUnitControl& m, int ch) { m.SetComp(ch, CompParams{3, 6, 10, 1000, 190}); },
       [](const LUnitControl& m, int ch) {
         const CompParams c = m.GetComp(ch);
         return Bytes({c.ratio, c.knee, c.attack, c.release, c.threshold});
       },
       CMD_COMP, [](int ch) { return P({ch, 3, 6, 10, 0, 0xE8, 3, 190, 0}); }, 0},
      {"SetGain", false, false, true, [](LUnitControl& m, int ch) { m.SetGain(ch, 200); },
       [](const LUnitControl& m, int ch) { return Bytes({m.GetGain(ch)}); }, CMD_GAIN,
       [](int ch) { return P({ch, 200, 0}); }, 0},
      {"SetDelay", false, false, true, [](LUnitControl& m, int ch) { m.SetDelay(ch, 0x1234); },
       [](const LUnitControl& m, int ch) { return Bytes({m.GetDelay(ch)}); }, CMD_DELAY,
       [](int ch) { return P({ch, 0x34, 0x12}); }, 0},
      {"SetPolarity", false, false, true, [](LUnitControl& m, int ch) { m.SetPolarity(ch, 5); },
       [](const LUnitControl& m, int ch) { return Bytes({m.GetPolarity(ch)}); }, CMD_POLARITY,
       [](int ch) { return P({ch, 1}); }, 0},
      {"SetMute", false, false, true, [](LUnitControl& m, int ch) { m.SetMute(ch, 1); },
       [](const LUnitControl& m, int ch) { return Bytes({m.GetMute(ch)}); }, CMD_MUTE,
       [](int ch) { return P({ch, 1}); }, 0},
      {"SetMatrix", true, false, false,
       [](LUnitControl& m, int ch) { m.SetMatrix(ch, 0x0103); },
       [](const LUnitControl& m, int ch) { return Bytes({m.GetMatrix(ch)}); }, CMD_MATRIX,
       [](int ch) { return P({ch, 0x03}); }, 0},
      {"SetLinkMask", false, false, false,
       [](LUnitControl& m, int ch) { m.SetLinkMask(ch, 0x0121); },
       [](const LUnitControl& m, int ch) { return Bytes({m.GetLinkMask(ch)}); }, CMD_LINK,
       [](int ch) { return P({ch, 0x21}); }, 1},
      {"SetChannelName", false, false, false,
       [](LUnitControl& m, int ch) { m.SetChannelName(ch, "Kick"); },
       [](const LUnitControl& m, int ch) { return std::string(m.GetChannelName(ch)); },
       CMD_CHANNEL_NAME, [](int ch) { return P({ch, 'K', 'i', 'c', 'k', 0, 0, 0, 0}); }, 1},
  };
  // Callers get the same static vector each time, so SetterCase entries are never copied.
  return cases;
}

// Links the first two channels of a side the way the link dialog does: the
// first holds both bits, the second (the linked member) has mask 0.
PresetImage LinkedPair(int first) {
  // Starts from the factory image so only the two link words differ from an unlinked model.
  PresetImage image = PresetImage::Factory();
  // Mask 0x3 holds bits 0 and 1, the first two channels of the side, making `first` the head of
  // the group.
  image.SetWord(L.LinkMask(first), 0x3);
  // Mask 0 marks the second channel as a member whose group is held by another channel.
  image.SetWord(L.LinkMask(first + 1), 0x0);
  return image;
}

// Returns the channels whose probe string differs from `before`, which must hold one entry per
// channel taken with the same probe.
std::set<int> ChangedChannels(const SetterCase& c, const LUnitControl& model,
                              const std::vector<std::string>& before) {
  std::set<int> changed;
  for (int ch = 0; ch < model::kChannelCount; ++ch) {
    // Channels on the side a setter does not serve are skipped, so their values never count as
    // changes.
    const bool applicable = !(c.outputsOnly && !IsOutputChannel(ch)) &&
                            !(c.inputsOnly && !IsInputChannel(ch));
    if (applicable && c.probe(model, ch) != before[static_cast<std::size_t>(ch)]) changed.insert(ch);
  }
  return changed;
}
}  // namespace

// Editing either channel of a linked pair changes the whole group in the
// model, with or without sending; the linked member (own mask 0) included.
// One record goes out, for the edited channel alone.
TEST(UnitControlSetters, LinkedPairEditStoresGroupAndSendsOneRecord) {
  // editMember picks the member or the head of the pair; suppressed turns on the host's UI sync,
  // which is expected to stop sending.
  struct Variant {
    bool editMember;
    bool suppressed;
  };
  // All four combinations, so group storage is checked both with and without sending.
  const Variant variants[] = {{true, false}, {true, true}, {false, false}, {false, true}};
  for (const SetterCase& c : Cases()) {
    for (const Variant v : variants) {
      // Output-only setters use the first two outputs; every other setter, including input-only
      // SetGate, uses inputs 0 and 1.
      const int first = c.outputsOnly ? kFirstOutput : 0;
      const int edited = v.editMember ? first + 1 : first;
      SCOPED_TRACE(std::string(c.name) + (v.editMember ? " on the member" : " on the head") +
                   (v.suppressed ? ", suppressed" : ", sending"));
      RecordingHost host;
      host.uiSync = v.suppressed;
      // A distinctive id that the sent record must carry through.
      host.deviceId = 7;
      LUnitControl model(host);
      model.ReplaceImage(LinkedPair(first));
      std::vector<std::string> before;
      // Captured after ReplaceImage, so any difference comes from apply alone.
      for (int ch = 0; ch < model::kChannelCount; ++ch) before.push_back(c.probe(model, ch));

      c.apply(model, edited);

      // Group setters must reach both channels whichever one is edited; names, matrix and link
      // masks reach only the edited one.
      const std::set<int> expected =
          c.walksGroup ? std::set<int>{first, first + 1} : std::set<int>{edited};
      EXPECT_EQ(ChangedChannels(c, model, before), expected);
      if (v.suppressed) {
        EXPECT_TRUE(host.sent.empty());
        continue;
      }
      // Even when the model writes two channels, exactly one record is expected.
      ASSERT_EQ(host.sent.size(), 1u);
      const SentRecord& r = host.sent[0];
      EXPECT_EQ(r.deviceId, 7);
      EXPECT_EQ(r.code, c.code);
      // The payload is built for the edited channel, not the group's head.
      EXPECT_EQ(r.payload, c.payload(edited));
      EXPECT_EQ(r.queueFlag, c.queueFlag);
      // Every setter record is expected with encode mode 1.
      EXPECT_EQ(r.encodeMode, 1);
    }
  }
}

// An unlinked channel (factory masks) changes alone.
TEST(UnitControlSetters, UnlinkedChannelChangesAlone) {
  for (const SetterCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    // The second channel of the side under factory masks, so a group walk that wrongly included
    // channel 0 or the first output would be seen.
    const int edited = c.outputsOnly ? kFirstOutput + 1 : 1;
    RecordingHost host;
    LUnitControl model(host);
    std::vector<std::string> before;
    for (int ch = 0; ch < model::kChannelCount; ++ch) before.push_back(c.probe(model, ch));
    c.apply(model, edited);
    EXPECT_EQ(ChangedChannels(c, model, before), std::set<int>{edited});
    EXPECT_EQ(host.sent.size(), 1u);
  }
}

// Link masks are side-relative bit sets: bit j means output j, which is channel kFirstOutput + j.
// Traced cases: editing output 4 whose mask 0x14 holds bits 2 and 4 reaches outputs 2 and 4;
// editing output 2 with mask 0 reaches output 0, whose 0x5 holds bit 2; output 0 with 0x6 reaches
// outputs 0, 1 and 2.
TEST(UnitControlSetters, GroupFallbackAndOutputBitsMapPastTheInputs) {
  struct Case {
    const char* what;
    std::vector<uint16_t> outputMasks;  // outputs 0..5
    int editedOutput;
    std::set<int> changedOutputs;
  };
  const Case cases[] = {
      {"holder further down", {0x1, 0x2, 0x0, 0x8, 0x14, 0x20}, 4, {2, 4}},
      {"a lower holder of the bit wins", {0x5, 0x2, 0x0, 0x8, 0x10, 0x20}, 2, {0, 2}},
      // Nobody holds output 3's bit: the mask of output 2 is its group, and
      // output 3 itself takes the value too.
      {"nobody holds the bit", {0x1, 0x2, 0x4, 0x0, 0x10, 0x20}, 3, {2, 3}},
      {"first output with a foreign mask", {0x6, 0x2, 0x4, 0x8, 0x10, 0x20}, 0, {0, 1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingHost host;
    LUnitControl model(host);
    PresetImage image = PresetImage::Factory();
    for (std::size_t j = 0; j < c.outputMasks.size(); ++j)
      image.SetWord(L.LinkMask(kFirstOutput + static_cast<int>(j)), c.outputMasks[j]);
    model.ReplaceImage(image);
    model.SetGain(kFirstOutput + c.editedOutput, 10);
    std::set<int> changed;
    for (int ch = 0; ch < model::kChannelCount; ++ch)
      if (model.GetGain(ch) == 10) changed.insert(ch - kFirstOutput);
    EXPECT_EQ(changed, c.changedOutputs);
    ASSERT_EQ(host.sent.size(), 1u);
    // The first payload byte is the channel, so the record names the edited output even when
    // others changed with it.
    EXPECT_EQ(host.sent[0].payload[0], kFirstOutput + c.editedOutput);
  }
}

// Each setter writes exactly the bytes its field occupies in this build's
// image (absolute positions as the processor numbers them) and nothing else.
TEST(UnitControlSetters, ValuesLandOnTheirImageBytesOnly) {
  // The two builds differ in input count, and every absolute offset below depends on which one
  // this is.
  const bool big = model::kInputCount == 4;
  // Input records start at 16 and span 60 bytes each, so input 1 begins at 76.
  const std::size_t inB = 16 + 60;  // input 1's record
  const int lastOut = model::kChannelCount - 1;
  // Output records start at 256 or 136 and span 74 bytes, so this is where the last output's
  // record begins.
  const std::size_t outLast = (big ? 256 : 136) + 74 * static_cast<std::size_t>(model::kOutputCount - 1);
  // The last output's bit in a side mask, e.g. 0x20 when there are six outputs.
  const auto lastOutBit = static_cast<uint8_t>(1u << (model::kOutputCount - 1));
  struct Case {
    const char* what;
    std::function<void(LUnitControl&)> apply;
    std::size_t at;
    std::vector<uint8_t> bytes;
  };
  // Words are stored low byte first, e.g. gate release 0x0203 lands as 3,2. PEQ bands are 6 bytes
  // each from offset 16 of a record, so band 4 sits at +40. Crossover bytes are high-pass
  // frequency, low-pass frequency, then both types. Polarity 2 is stored as given, although the
  // record sends it as 1.
  const Case cases[] = {
      {"input name", [](LUnitControl& m) { m.SetChannelName(1, "Vox"); }, inB,
       P({'V', 'o', 'x', 0, 0, 0, 0, 0})},
      {"input gate", [](LUnitControl& m) { m.SetGate(1, GateParams{1, 0x0203, 0x0405, 0x0607}); },
       inB + 8, P({1, 0, 3, 2, 5, 4, 7, 6})},
      {"input band 4",
       [](LUnitControl& m) { m.SetPeqBand(1, 4, PeqBand{0x00F0, 0x012C, 100, 6}, 0); },
       inB + 16 + 24, P({0xF0, 0, 0x2C, 1, 100, 6})},
      {"input crossover",
       [](LUnitControl& m) {
         // Both halves are set so all six crossover bytes carry non-default values.
         m.SetHighPass(1, CrossoverParams{0x0102, 0, 3, 0});
         m.SetLowPass(1, CrossoverParams{0, 0x0104, 0, 20});
       },
       inB + 46, P({2, 1, 4, 1, 3, 20})},
      {"input gain", [](LUnitControl& m) { m.SetGain(1, 0x0190); }, inB + 52, P({0x90, 1})},
      {"input polarity", [](LUnitControl& m) { m.SetPolarity(1, 1); }, inB + 54, P({1, 0})},
      {"input delay", [](LUnitControl& m) { m.SetDelay(1, 0xFF00); }, inB + 56, P({0, 0xFF})},
      {"input link mask", [](LUnitControl& m) { m.SetLinkMask(1, 0x0103); }, inB + 58,
       P({3, 1})},
      {"output matrix", [&](LUnitControl& m) { m.SetMatrix(lastOut, 0x0305); }, outLast + 8,
       P({5, 3})},
      {"output crossover",
       [&](LUnitControl& m) {
         // As for the input, but in the output record's layout, starting at +10.
         m.SetHighPass(lastOut, CrossoverParams{7, 0, 8, 0});
         m.SetLowPass(lastOut, CrossoverParams{0, 0x0105, 0, 10});
       },
       outLast + 10, P({7, 0, 5, 1, 8, 10})},
      {"output band 6",
       [&](LUnitControl& m) { m.SetPeqBand(lastOut, 6, PeqBand{1, 0x0203, 4, 5}, 0); },
       outLast + 16 + 36, P({1, 0, 3, 2, 4, 5})},
      {"output compressor",
       [&](LUnitControl& m) { m.SetComp(lastOut, CompParams{15, 12, 0x0102, 0x0304, 0xDC}); },
       outLast + 58, P({15, 12, 2, 1, 4, 3, 0xDC, 0})},
      {"output gain", [&](LUnitControl& m) { m.SetGain(lastOut, 0x0102); }, outLast + 66,
       P({2, 1})},
      {"output polarity", [&](LUnitControl& m) { m.SetPolarity(lastOut, 2); }, outLast + 68,
       P({2, 0})},
      {"output delay", [&](LUnitControl& m) { m.SetDelay(lastOut, 0x7F80); }, outLast + 70,
       P({0x80, 0x7F})},
      {"output link mask", [&](LUnitControl& m) { m.SetLinkMask(lastOut, 0x00C0); },
       outLast + 72, P({0xC0, 0})},
      {"input mute", [](LUnitControl& m) { m.SetMute(1, 1); }, big ? 848u : 580u, P({2, 0})},
      {"output mute", [&](LUnitControl& m) { m.SetMute(lastOut, 1); }, big ? 850u : 582u,
       P({lastOutBit, 0})},
      {"band bypass of the last output",
       [&](LUnitControl& m) { m.SetPeqBand(lastOut, 6, m.GetPeqBand(lastOut, 6), 1); },
       (big ? 852u : 584u) + 2 * static_cast<std::size_t>(lastOut), P({0x40, 0})},
      {"test source", [](LUnitControl& m) { m.SetTestSource(3); }, big ? 876u : 600u, P({3, 0})},
      {"sine frequency", [](LUnitControl& m) { m.SetTestFreq(30); }, big ? 878u : 602u,
       P({30, 0})},
      {"input EQ bypass", [](LUnitControl& m) { m.SetEqBypassMask(0, 0x0102); },
       big ? 882u : 606u, P({2, 1})},
      {"output EQ bypass", [&](LUnitControl& m) { m.SetEqBypassMask(lastOut, 0x0304); },
       big ? 884u : 608u, P({4, 3})},
  };
  // Each case starts from a fresh model, so no edit leaks into the next one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingHost host;
    LUnitControl model(host);
    const PresetImage before = model.GetImage();
    c.apply(model);
    const PresetImage& after = model.GetImage();
    // Every byte of the image is compared, so a stray write anywhere outside the field fails with
    // its byte number.
    for (std::size_t at = 0; at < PresetImage::kSize; ++at) {
      const bool inField = at >= c.at && at < c.at + c.bytes.size();
      const uint8_t expected = inField ? c.bytes[at - c.at] : before.Byte(at);
      ASSERT_EQ(after.Byte(at), expected) << "byte " << at;
    }
  }
}

// Each half-setter takes only its own fields from CrossoverParams: SetHighPass ignores 250 and 8,
// keeping 300 and 0, and SetLowPass ignores the 99s.
TEST(UnitControlSetters, CrossoverHalvesStayApart) {
  RecordingHost host;
  LUnitControl model(host);
  model.SetHighPass(0, CrossoverParams{10, 250, 3, 8});
  EXPECT_EQ(model.GetCrossover(0), (CrossoverParams{10, 300, 3, 0}));
  model.SetLowPass(0, CrossoverParams{99, 250, 99, 8});
  EXPECT_EQ(model.GetCrossover(0), (CrossoverParams{10, 250, 3, 8}));
}

// Mutes and band bypasses are bits in shared words: output 2 is bit 2 (0x4), and bands 2 and 6
// together give 0x44, so clearing one bit must leave the others set.
TEST(UnitControlSetters, MuteAndBypassClearAgainAndTouchOnlyTheirBits) {
  RecordingHost host;
  LUnitControl model(host);
  const int out = kFirstOutput + 2;
  model.SetMute(out, 1);
  model.SetMute(0, 1);
  EXPECT_EQ(model.GetImage().Word(L.OutputMuteMask()), 0x4);
  EXPECT_EQ(model.GetImage().Word(L.InputMuteMask()), 0x1);
  model.SetMute(out, 0);
  EXPECT_FALSE(model.GetMute(out));
  EXPECT_TRUE(model.GetMute(0));
  model.SetPeqBand(out, 6, model.GetPeqBand(out, 6), 1);
  model.SetPeqBand(out, 2, model.GetPeqBand(out, 2), 1);
  EXPECT_EQ(model.GetImage().Word(L.BandBypassMask(out)), 0x44);
  model.SetPeqBand(out, 6, model.GetPeqBand(out, 6), 0);
  EXPECT_FALSE(model.GetPeqBypass(out, 6));
  EXPECT_TRUE(model.GetPeqBypass(out, 2));
}

// Each call breaks one rule: a channel out of range, a band past the input count or negative, a
// gate on an output, a compressor or matrix on an input, or a copy across sides. None may write or
// send.
TEST(UnitControlSetters, InvalidTargetsStoreAndSendNothing) {
  RecordingHost host;
  LUnitControl model(host);
  const PresetImage before = model.GetImage();
  model.SetGain(-1, 1);
  model.SetGain(model::kChannelCount, 1);
  model.SetPeqBand(0, kInputBandCount, PeqBand{1, 1, 1, 1}, 1);  // inputs have 5 bands
  model.SetPeqBand(kFirstOutput, -1, PeqBand{1, 1, 1, 1}, 1);
  model.SetGate(kFirstOutput, GateParams{1, 1, 1, 1});
  model.SetComp(0, CompParams{1, 1, 1, 1, 1});
  model.SetMatrix(0, 1);
  model.SetChannelName(model::kChannelCount, "x");
  model.CopyChannel(0, kFirstOutput);  // sides differ
  EXPECT_EQ(model.GetImage(), before);
  EXPECT_TRUE(host.sent.empty());
  // Getters on invalid targets return zero, an empty name or a default band.
  EXPECT_EQ(model.GetGain(model::kChannelCount), 0);
  EXPECT_EQ(model.GetChannelName(-1), "");
  EXPECT_EQ(model.GetPeqBand(0, kInputBandCount), PeqBand{});
}

// Names are stored as exactly eight bytes: longer input is cut off, shorter input is padded with
// NUL, and embedded NUL or high bytes pass through unchanged.
TEST(UnitControlSetters, ChannelNameIsEightBytesAsGiven) {
  RecordingHost host;
  LUnitControl model(host);
  model.SetChannelName(1, "LongerThanEight");
  EXPECT_EQ(model.GetChannelName(1), "LongerTh");
  model.SetChannelName(0, std::string_view("A\0B\xE9", 4));
  EXPECT_EQ(model.GetChannelName(0), std::string_view("A\0B\xE9\0\0\0\0", 8));
  ASSERT_EQ(host.sent.size(), 2u);
  // The record is the channel followed by the same eight stored bytes.
  EXPECT_EQ(host.sent[1].payload, P({0, 'A', 0, 'B', 0xE9, 0, 0, 0, 0}));
}

// These setters only write the image: the host must see no record.
TEST(UnitControlSetters, StoreOnlySettersAndCopyChannelSendNothing) {
  RecordingHost host;
  LUnitControl model(host);
  model.SetEqBypassMask(0, 0x3);
  model.SetEqBypassMask(kFirstOutput, 0x5);
  model.SetTestSource(3);
  model.SetTestFreq(17);
  // EQ bypass masks are per side, so channel 1 reads the input mask that channel 0 set.
  EXPECT_EQ(model.GetEqBypassMask(1), 0x3);
  EXPECT_EQ(model.GetEqBypassMask(kFirstOutput + 1), 0x5);
  EXPECT_EQ(model.GetTestSource(), 3);
  EXPECT_EQ(model.GetTestFreq(), 17);
  EXPECT_EQ(model.GetImage().Word(L.TestSource()), 3);
  EXPECT_EQ(model.GetImage().Word(L.InputEqBypassMask()), 0x3);
  EXPECT_TRUE(host.sent.empty());
}

// Run once for each side so both record layouts are copied.
TEST(UnitControlSetters, CopyChannelTakesProcessingNotIdentity) {
  for (const int side : {0, kFirstOutput}) {
    SCOPED_TRACE(side);
    RecordingHost host;
    // UI sync suppresses every record, including those from the setup edits.
    host.uiSync = true;
    LUnitControl model(host);
    const int src = side, dst = side + 1;
    model.SetGain(src, 111);
    model.SetDelay(src, 222);
    model.SetPolarity(src, 1);
    model.SetMute(src, 1);
    model.SetPeqBand(src, 4, PeqBand{1, 2, 3, 4}, 1);
    model.SetHighPass(src, CrossoverParams{7, 0, 5, 0});
    // Sets the source's own bit in its side's EQ bypass mask, so the copy must carry that bit to
    // the destination's position.
    model.SetEqBypassMask(src, static_cast<uint16_t>(1u << SideIndex(src)));
    model.SetChannelName(src, "Source");
    if (side == 0) model.SetGate(src, GateParams{1, 2, 3, 4});
    else model.SetComp(src, CompParams{1, 2, 3, 4, 5});
    if (side != 0) model.SetMatrix(src, 0x3);
    // The destination starts muted and EQ-bypassed: the copy clears both.
    model.SetMute(dst, 1);
    // Identity fields captured before the copy must come through unchanged.
    const std::string dstName(model.GetChannelName(dst));
    const uint16_t dstLink = model.GetLinkMask(dst);
    const uint16_t dstMatrix = model.GetMatrix(dst);

    model.CopyChannel(src, dst);

    EXPECT_EQ(model.GetGain(dst), 111);
    EXPECT_EQ(model.GetDelay(dst), 222);
    EXPECT_TRUE(model.GetPolarity(dst));
    // The source is muted too, so the destination stays muted.
    EXPECT_TRUE(model.GetMute(dst));
    EXPECT_TRUE(model.GetPeqBypass(dst, 4));
    EXPECT_EQ(model.GetPeqBand(dst, 4), (PeqBand{1, 2, 3, 4}));
    EXPECT_EQ(model.GetCrossover(dst), model.GetCrossover(src));
    // The destination's own bit in the side mask now follows the source's.
    EXPECT_TRUE(model.GetEqBypassMask(dst) >> SideIndex(dst) & 1u);
    EXPECT_EQ(model.GetGate(dst), model.GetGate(src));
    EXPECT_EQ(model.GetComp(dst), model.GetComp(src));
    EXPECT_EQ(model.GetChannelName(dst), dstName);
    EXPECT_EQ(model.GetLinkMask(dst), dstLink);
    EXPECT_EQ(model.GetMatrix(dst), dstMatrix);

    // Unmuted source: the destination's mute bit follows it down.
    model.SetMute(src, 0);
    model.SetMute(dst, 1);
    model.CopyChannel(src, dst);
    EXPECT_FALSE(model.GetMute(dst));
    EXPECT_TRUE(host.sent.empty());
  }
}
