// The simulated processor's protocol core, driven with frames built by the
// codec. Offsets are written out here from the documented layout so that they
// check the simulator's own layout code rather than repeat it.
#include "tests/sim/simulated_processor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <thread>

#include "device/cm_mcs_records.h"
#include "device/command_codes.h"
#include "device/lcmd.h"
#include "model_config.h"
#include "tests/sim/sim_image.h"

namespace {

// The unit id the requests address and the replies are expected to carry.
constexpr uint8_t kId = 1;

// The build's name must be one FromName knows, since its result is dereferenced unchecked.
SimModel BuildModel() { return *SimModel::FromName(model::kBuildName); }

// The layout as documented, from the channel counts only.
struct Layout {
  // Channel counts; every offset below follows from them alone.
  int inputs, outputs;
  // Each input takes 60 bytes after a 16-byte head: input 1 starts at 76.
  size_t In(int i) const { return 16 + 60 * static_cast<size_t>(i); }
  // Outputs take 74 bytes each after the inputs; with 4 inputs output 0 starts at 16 + 240 = 256,
  // as the Kestra row of the offsets table expects.
  size_t Out(int j) const { return 16 + 60 * static_cast<size_t>(inputs) + 74 * static_cast<size_t>(j); }
  // The input mute word follows the last output: with 8 outputs after 256 it is at 256 + 592 =
  // 848.
  size_t InMute() const { return Out(outputs); }
  size_t OutMute() const { return InMute() + 2; }
  // One two-byte band-bypass word per channel, after the two mute words.
  size_t BandBypass(int ch) const { return InMute() + 4 + 2 * static_cast<size_t>(ch); }
  // The test-signal words start after the last band-bypass word: 852 + 2·12 = 876 for 12 channels.
  size_t TestSource() const { return BandBypass(inputs + outputs); }
  // The input and output EQ-bypass words sit 6 and 8 bytes past the test source and end 10 bytes
  // past it, at the image size: 886 for Kestra.
  size_t InEqBypass() const { return TestSource() + 6; }
  size_t OutEqBypass() const { return TestSource() + 8; }
};

Layout BuildLayout() { return Layout{model::kInputCount, model::kOutputCount}; }

// The string's bytes without a terminator.
Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The XOR of a frame's bytes from `from` up to its check byte.
uint8_t XorBefore(const Bytes& frame, size_t from) {
  // XORs frame[from] through frame[size-2], leaving out the check byte itself.
  return XorOfBytes(frame.data() + from, frame.size() - 1 - from);
}

class SimCore : public testing::Test {
 protected:
  // Each test gets a fresh simulator and layout.
  SimulatedProcessor sim{BuildModel()};
  Layout L = BuildLayout();
  // Channels are numbered inputs first, so the first output's index equals the input count.
  const int firstOut = model::kInputCount;
  const int lastOut = model::kChannelCount - 1;

  // Encodes with mode 1 and returns whatever frames the simulator answers, possibly none.
  std::vector<Bytes> Send(const LCmd& request) { return sim.HandleFrame(LCmd::Encode(request, 1)); }

  // The single reply to a request, decoded.
  LCmd Ask(const LCmd& request) {
    // Records a failure unless exactly one reply came; with none a default LCmd is returned so the
    // test can go on.
    const std::vector<Bytes> replies = Send(request);
    EXPECT_EQ(replies.size(), 1u) << "request code " << int(request.GetCode());
    return replies.empty() ? LCmd() : LCmd(replies[0]);
  }

  // Reads the program (or the selected preset) page by page, as the editor does.
  Bytes ReadPages(uint8_t requestCode, int lastPage) {
    // Each page payload is its page number followed by image data; the data is appended in page
    // order.
    Bytes assembled;
    for (int p = 0; p <= lastPage; ++p) {
      const LCmd reply = Ask(CM_MCS_CMD(kId, requestCode, static_cast<uint8_t>(p)));
      const Bytes& payload = reply.GetPayload();
      EXPECT_FALSE(payload.empty());
      // An empty payload ends the read, so the shortfall shows up when the result is compared with
      // the image.
      if (payload.empty()) break;
      EXPECT_EQ(payload[0], p);
      assembled.insert(assembled.end(), payload.begin() + 1, payload.end());
    }
    return assembled;
  }
};

TEST(SimModelLayout, AgreesWithTheBuildConfiguration) {
  // The simulator's model for the build name must agree with the editor's configuration on counts,
  // size, identify text and page counts.
  const SimModel m = BuildModel();
  EXPECT_EQ(m.inputs, model::kInputCount);
  EXPECT_EQ(m.outputs, model::kOutputCount);
  EXPECT_EQ(m.ImageSize(), model::kImageSize);
  EXPECT_EQ(m.identifyText, model::kIdentifyText);
  EXPECT_EQ(m.modelWord, model::kModelWord);
  EXPECT_EQ(m.LastProgramPage(), model::kStateLastPage);
  EXPECT_EQ(m.LastPresetPage(), model::kPresetLastPage);
  // An unknown name yields no model.
  EXPECT_FALSE(SimModel::FromName("4x6").has_value());
}

struct DocumentedOffsets {
  // Expected offsets and sizes for one model, in the field order of the table below.
  SimModel model;
  size_t outputBase, inputMute, outputMute, bandBypass0, testSource, sine, reserved, inEq, outEq,
      size, presetPart, levelReply;
  int lastProgramPage, lastPresetPage;
};

TEST(SimModelLayout, BothModelsHaveTheDocumentedOffsets) {
  // A page carries 50 bytes: Kestra's 886-byte image needs pages 0–17 and its 876-byte preset part
  // 0–17 too; Mirlot's 610 bytes need 0–12 and its 600-byte preset part exactly 0–11. The level
  // reply has three bytes per channel plus one: 3·12 + 1 = 37 and 3·8 + 1 = 25.
  const DocumentedOffsets cases[] = {
      {SimModel::Kestra(), 256, 848, 850, 852, 876, 878, 880, 882, 884, 886, 876, 37, 17, 17},
      {SimModel::Mirlot(), 136, 580, 582, 584, 600, 602, 604, 606, 608, 610, 600, 25, 12, 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model.name);
    const SimModel& m = c.model;
    EXPECT_EQ(m.OutputBase(), c.outputBase);
    EXPECT_EQ(m.InputMuteMask(), c.inputMute);
    EXPECT_EQ(m.OutputMuteMask(), c.outputMute);
    EXPECT_EQ(m.BandBypassMask(0), c.bandBypass0);
    EXPECT_EQ(m.TestSource(), c.testSource);
    EXPECT_EQ(m.SineFreqIndex(), c.sine);
    EXPECT_EQ(m.ReservedWord(), c.reserved);
    EXPECT_EQ(m.InputEqBypassMask(), c.inEq);
    EXPECT_EQ(m.OutputEqBypassMask(), c.outEq);
    EXPECT_EQ(m.ImageSize(), c.size);
    EXPECT_EQ(m.PresetPartSize(), c.presetPart);
    EXPECT_EQ(m.LevelReplySize(), c.levelReply);
    EXPECT_EQ(m.LastProgramPage(), c.lastProgramPage);
    EXPECT_EQ(m.LastPresetPage(), c.lastPresetPage);
    // Output 2's PEQ band 3 and compressor, input 1's crossover.
    EXPECT_EQ(m.PeqBand(m.inputs + 1, 3), c.outputBase + 74 + 16 + 18);
    // An output's compressor starts at byte 58 of its block.
    EXPECT_EQ(m.Comp(m.inputs + 1), c.outputBase + 74 + 58);
    // An input's crossover is at byte 46 of its block; input 1's block starts 60 bytes after the
    // 16-byte head.
    EXPECT_EQ(m.Crossover(1), 16u + 60 + 46);
  }
}

TEST(SimFactoryImage, HoldsTheFactoryValues) {
  // Both models are built whatever the build is, so each layout's factory values are checked.
  for (const SimModel& m : {SimModel::Kestra(), SimModel::Mirlot()}) {
    SCOPED_TRACE(m.name);
    const Layout l{m.inputs, m.outputs};
    const Bytes image = SimFactoryImage(m);
    ASSERT_EQ(image.size(), m.ImageSize());
    EXPECT_EQ(SimPresetNameText(image), "Default Preset");
    // Channel names fill the first bytes of each block, zero-padded.
    EXPECT_EQ(std::string(image.begin() + l.In(1), image.begin() + l.In(1) + 4), std::string("InB\0", 4));
    EXPECT_EQ(std::string(image.begin() + l.Out(1), image.begin() + l.Out(1) + 5), std::string("Out2\0", 5));
    // Input 0: gate release 99, band 2 at 148 / Q 25, crossover 0 / 300, gain 280, link 1.
    EXPECT_EQ(SimGetWord(image, l.In(0) + 10), 99);
    EXPECT_EQ(SimGetWord(image, l.In(0) + 16 + 12 + 2), 148);
    EXPECT_EQ(image[l.In(0) + 16 + 12 + 4], 25);
    // The crossover word at 48 holds 300; the input gain is the word at 52.
    EXPECT_EQ(SimGetWord(image, l.In(0) + 48), 300);
    EXPECT_EQ(SimGetWord(image, l.In(0) + 52), 280);
    // An input's link word is at 58; input 1's factory mask is its own bit, 2.
    EXPECT_EQ(SimGetWord(image, l.In(1) + 58), 2);
    // Last output: band 6 at 270, compressor release 499 / threshold 220, link bit.
    const int j = m.outputs - 1;
    EXPECT_EQ(SimGetWord(image, l.Out(j) + 16 + 36 + 2), 270);
    EXPECT_EQ(SimGetWord(image, l.Out(j) + 62), 499);
    EXPECT_EQ(SimGetWord(image, l.Out(j) + 64), 220);
    // An output's link word at 72 holds its own bit: 1 << j for output j.
    EXPECT_EQ(SimGetWord(image, l.Out(j) + 72), 1 << j);
    // Matrix: outputs take the inputs in turn.
    EXPECT_EQ(SimGetWord(image, l.Out(0) + 8), 1);
    EXPECT_EQ(SimGetWord(image, l.Out(m.inputs) + 8), 1);
    EXPECT_EQ(SimGetWord(image, l.Out(1) + 8), 2);
    EXPECT_EQ(SimGetWord(image, l.TestSource()), 0);
  }
}

struct ExchangeCase {
  const char* name;
  LCmd request;
  int replyCode;  // -1: no reply
  Bytes payload;  // checked when the size is given
  size_t payloadSize;
};

TEST_F(SimCore, AnswersEveryRequestAsTheProtocolSays) {
  const SimModel m = BuildModel();
  // Every channel byte 0xFF and the final byte 0, as a fresh simulator reports its levels.
  const Bytes silentLevels = [&] {
    Bytes b(m.LevelReplySize(), 0xFF);
    b.back() = 0;
    return b;
  }();
  // The cases run in order on one simulator, so each request's effects persist into the later
  // ones; a program page answers with CMD_SELECT_PRESET and 51 bytes, its page number and 50 image
  // bytes.
  const ExchangeCase cases[] = {
      {"hello", CM_MCS_CMD(kId, CMD_HELLO), CMD_HELLO, {}, 0},
      {"identify", CM_MCS_CMD(kId, CMD_IDENTIFY), CMD_IDENTIFY, Text(model::kIdentifyText), 11},
      {"sync", CM_MCS_CMD(kId, CMD_SYNC), CMD_SYNC, {}, 0},
      {"keep-alive", CM_MCS_CMD(kId, CMD_KEEP_ALIVE), CMD_ACK, {}, 0},
      {"current preset", CM_MCS_CMD(kId, CMD_GET_CURRENT_PRESET), CMD_GET_CURRENT_PRESET, {0}, 1},
      {"lock status", CM_MCS_CMD(kId, CMD_GET_LOCK_STATUS), CMD_GET_LOCK_STATUS, Bytes(6, 0), 6},
      {"preset flags", CM_MCS_CMD(kId, CMD_GET_PRESET_FLAGS), CMD_GET_PRESET_FLAGS, Bytes(30, 0), 30},
      {"preset name", CM_MCS_CMD(kId, CMD_GET_PRESET_NAME, 29), CMD_GET_PRESET_NAME,
       [] { Bytes b{29}; auto t = Text("Default Preset"); b.insert(b.end(), t.begin(), t.end()); return b; }(), 15},
      {"levels", CM_MCS_CMD(kId, CMD_GET_LEVELS), CMD_GET_LEVELS, silentLevels, silentLevels.size()},
      {"unit read", CM_MCS_READ_EEPROM(kId, 0, 19), CMD_READ_EEPROM, {}, 19},
      {"unit write", CM_MCS_WRITE_EEPROM(kId, 1, 2, Bytes{7, 8}), CMD_ACK, {}, 0},
      {"select preset", CM_MCS_CMD(kId, CMD_SELECT_PRESET, 3), CMD_ACK, {}, 0},
      {"store", CM_MCS_CMD(kId, CMD_STORE_PRESET, 2), CMD_ACK, {}, 0},
      {"recall", CM_MCS_CMD(kId, CMD_RECALL_PRESET, 0), CMD_ACK, {}, 0},
      {"preset name set", CM_MCS_PRESETNAME(kId, "Stage Left"), CMD_ACK, {}, 0},
      {"download start", CM_MCS_CMD(kId, CMD_DOWNLOAD_START), CMD_ACK, {}, 0},
      {"download page", CM_MCS_DOWNLOAD(kId, 4, 7, 3, Bytes{1, 2, 3}), CMD_DOWNLOAD, {7}, 1},
      {"copy channel", CM_MCS_CMD(kId, CMD_COPY_CHANNEL, 0, 1), CMD_ACK, {}, 0},
      {"password", CM_MCS_PASS_SUBMIT(kId, 0, "1234"), CMD_PASS_SUBMIT, {0, 1}, 2},
      {"set lock", CM_MCS_SET_LOCK(kId, "4321"), CMD_ACK, {}, 0},
      {"program page", CM_MCS_CMD(kId, CMD_READ_PROGRAM_PAGE, 0), CMD_SELECT_PRESET, {}, 51},
      {"preset page", CM_MCS_CMD(kId, CMD_READ_PRESET_PAGE, 1), CMD_READ_PRESET_PAGE, {}, 51},
      {"gain", CM_MCS_GAIN(kId, 0, 200), CMD_ACK, {}, 0},
      {"unknown parameter code 55", CM_MCS_CMD(kId, 55, 0, 0), CMD_ACK, {}, 0},
      {"disconnect", CM_MCS_CMD(kId, CMD_DISCONNECT), -1, {}, 0},
      {"MCU reset", CM_MCS_MCU_RESET(kId), -1, {}, 0},
      {"unknown request", CM_MCS_CMD(kId, 99), -1, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Bytes> replies = Send(c.request);
    if (c.replyCode < 0) {
      EXPECT_TRUE(replies.empty());
      continue;
    }
    ASSERT_EQ(replies.size(), 1u);
    // Byte 2 of the frame holds the answering unit's id.
    EXPECT_EQ(replies[0][2], kId);  // the answering unit
    const LCmd reply(replies[0]);
    EXPECT_EQ(reply.GetCode(), c.replyCode);
    EXPECT_EQ(reply.GetPayload().size(), c.payloadSize);
    // A payload is compared only where the case gives one; otherwise only its size is.
    if (!c.payload.empty()) {
      EXPECT_EQ(reply.GetPayload(), c.payload);
    }
  }
  // Every request is logged, the three unanswered ones included, so the count equals the number of
  // cases.
  EXPECT_EQ(sim.RequestCount(), std::size(cases));
}

// 10 02 id id len code payload 10 03 check. The check byte is the XOR of every
// byte before it; under the other rule the XOR of those after the 10 02
// start, which never equals it, and nothing else in the frame changes.
TEST_F(SimCore, RepliesAreWellFormedFramesUnderEitherCheckByteRule) {
  // Replies with and without payloads, so both kinds of frame are checked.
  const LCmd requests[] = {
      CM_MCS_CMD(kId, CMD_HELLO),
      CM_MCS_CMD(kId, CMD_IDENTIFY),
      CM_MCS_CMD(kId, CMD_KEEP_ALIVE),  // an acknowledgement
      CM_MCS_CMD(kId, CMD_GET_CURRENT_PRESET),
      CM_MCS_CMD(kId, CMD_GET_LEVELS),
      CM_MCS_CMD(kId, CMD_READ_PROGRAM_PAGE, 3),
  };
  // A fresh simulator starts with the Xor rule.
  EXPECT_EQ(sim.CheckByteRule(), SimCheckByte::Xor);
  for (const LCmd& request : requests) {
    SCOPED_TRACE(int(request.GetCode()));
    sim.SetCheckByteRule(SimCheckByte::Xor);
    const Bytes frame = Send(request).at(0);
    ASSERT_GE(frame.size(), 9u);
    EXPECT_EQ(frame[0], 0x10);
    EXPECT_EQ(frame[1], 0x02);
    EXPECT_EQ(frame[2], kId);
    // Byte 4 counts the code and payload: everything but the 5-byte head and the 3-byte tail.
    EXPECT_EQ(frame[4], frame.size() - 8);
    EXPECT_EQ(frame[frame.size() - 3], 0x10);
    EXPECT_EQ(frame[frame.size() - 2], 0x03);
    EXPECT_EQ(frame.back(), XorBefore(frame, 0));

    sim.SetCheckByteRule(SimCheckByte::Other);
    const Bytes other = Send(request).at(0);
    ASSERT_EQ(other.size(), frame.size());
    EXPECT_TRUE(std::equal(frame.begin(), frame.end() - 1, other.begin()));
    // Bytes 0 and 1 are 0x10 and 0x02, so the XOR from 0 equals the XOR from 2 xor 0x12; the two
    // rules always differ by 0x12 and the NE check cannot pass by chance.
    EXPECT_EQ(other.back(), XorBefore(other, 2));
    EXPECT_NE(other.back(), XorBefore(other, 0));
  }
}

TEST_F(SimCore, IgnoresBytesThatAreNoWholeFrame) {
  // Kept mutable: its check byte is corrupted below.
  Bytes hello = LCmd::Encode(CM_MCS_CMD(kId, CMD_HELLO), 1);
  // Each case breaks one framing rule of an otherwise good HELLO frame.
  const Bytes cases[] = {
      {},
      Bytes(hello.begin(), hello.end() - 1),                       // cut short
      [&] { Bytes b = hello; b.push_back(0); return b; }(),        // one byte too many
      [&] { Bytes b = hello; b[0] = 0x11; return b; }(),           // wrong start
      [&] { Bytes b = hello; b[b.size() - 2] = 0x04; return b; }(),  // wrong tail
      [&] { Bytes b = hello; b[4] = 0; return b; }(),              // length 0
  };
  for (const Bytes& frame : cases) EXPECT_TRUE(sim.HandleFrame(frame).empty());
  // Rejected frames are not logged as requests either.
  EXPECT_EQ(sim.RequestCount(), 0u);
  // The check byte is not a framing test.
  hello.back() ^= 0x55;
  // A wrong check byte still gets an answer.
  EXPECT_EQ(sim.HandleFrame(hello).size(), 1u);
}

TEST_F(SimCore, LogsEveryRequestWithItsAddressee) {
  Send(CM_MCS_GAIN(7, 1, 0x1234));
  const std::vector<SimRequest> log = sim.Requests();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].deviceId, 7);
  EXPECT_EQ(log[0].code, CMD_GAIN);
  // The payload holds the channel, then the word low byte first.
  EXPECT_EQ(log[0].payload, (Bytes{1, 0x34, 0x12}));
  // ClearRequests empties the log RequestCount reports on.
  sim.ClearRequests();
  EXPECT_EQ(sim.RequestCount(), 0u);
}

struct ParameterCase {
  const char* name;
  // Takes the fixture so channel indices can come from it.
  std::function<LCmd(const SimCore&)> request;
  // (offset, byte) pairs that must change to these values; nothing else may.
  std::function<std::vector<std::pair<size_t, uint8_t>>(const Layout&)> changes;
};

TEST_F(SimCore, ParameterCommandsWriteExactlyTheirImageBytes) {
  const int o = firstOut;
  const int I = model::kInputCount;
  const ParameterCase cases[] = {
      {"input PEQ band 4 with bypass",
       [](const SimCore&) { return CM_MCS_PEQ(kId, 1, 4, PeqBand{0x0102, 0x0103, 7, 2}, 1); },
       [](const Layout& l) {
         // Bands are 6 bytes from byte 16, so band 4 is at +24; words go low byte first, 0x0102
         // becoming 02 01, and band 4's bypass bit is 1 << 4 = 0x10 in input 1's band-bypass word.
         const size_t b = l.In(1) + 16 + 24;
         return std::vector<std::pair<size_t, uint8_t>>{{b, 0x02}, {b + 1, 0x01}, {b + 2, 0x03},
                                                        {b + 3, 0x01}, {b + 4, 7}, {b + 5, 2},
                                                        {l.BandBypass(1), 0x10}};
       }},
      {"output PEQ band 6",
       [o](const SimCore&) { return CM_MCS_PEQ(kId, o, 6, PeqBand{100, 250, 40, 1}, 0); },
       [](const Layout& l) {
         // Band 6 of an output is at +36; with bypass 0 its band-bypass word stays as it was.
         const size_t b = l.Out(0) + 16 + 36;
         return std::vector<std::pair<size_t, uint8_t>>{
             {b, 100}, {b + 2, 250}, {b + 3, 0}, {b + 4, 40}, {b + 5, 1}};
       }},
      {"output high pass",
       [o](const SimCore&) { return CM_MCS_HIGH_PASS(kId, o + 1, 0x0155, 8); },
       [](const Layout& l) {
         // An output's crossover starts at byte 10: the high-pass word at +10 and its byte at +14.
         return std::vector<std::pair<size_t, uint8_t>>{
             {l.Out(1) + 10, 0x55}, {l.Out(1) + 11, 0x01}, {l.Out(1) + 14, 8}};
       }},
      {"input low pass",
       [](const SimCore&) { return CM_MCS_LOW_PASS(kId, 0, 200, 10); },
       [](const Layout& l) {
         // An input's crossover starts at 46, so the low-pass word is at +48 and its byte at +51.
         return std::vector<std::pair<size_t, uint8_t>>{{l.In(0) + 48, 200}, {l.In(0) + 49, 0},
                                                        {l.In(0) + 51, 10}};
       }},
      {"gate",
       [](const SimCore&) { return CM_MCS_GATE(kId, 1, GateParams{5, 600, 20, 100}); },
       [](const Layout& l) {
         const size_t g = l.In(1) + 8;
         // The gate's four words start at byte 8 of the input.
         return std::vector<std::pair<size_t, uint8_t>>{
             {g, 5}, {g + 2, 600 & 0xFF}, {g + 3, 600 >> 8}, {g + 4, 20}, {g + 6, 100}};
       }},
      {"compressor",
       [o](const SimCore&) { return CM_MCS_COMP(kId, o, CompParams{15, 6, 9, 900, 180}); },
       [](const Layout& l) {
         const size_t c = l.Out(0) + 58;
         // The compressor's two bytes come first, then words at +2, +4 and +6.
         return std::vector<std::pair<size_t, uint8_t>>{
             {c, 15}, {c + 1, 6}, {c + 2, 9}, {c + 4, 900 & 0xFF}, {c + 5, 900 >> 8}, {c + 6, 180}};
       }},
      {"gain", [o](const SimCore&) { return CM_MCS_GAIN(kId, o + 2, 0x0190); },
       [](const Layout& l) {
         // An output's gain is the word at 66.
         return std::vector<std::pair<size_t, uint8_t>>{{l.Out(2) + 66, 0x90}, {l.Out(2) + 67, 0x01}};
       }},
      {"input mute", [](const SimCore&) { return CM_MCS_MUTE(kId, 1, 1); },
       [](const Layout& l) { return std::vector<std::pair<size_t, uint8_t>>{{l.InMute(), 2}}; }},
      {"output mute", [o](const SimCore&) { return CM_MCS_MUTE(kId, o + 1, 9); },
       [](const Layout& l) { return std::vector<std::pair<size_t, uint8_t>>{{l.OutMute(), 2}}; }},
      {"polarity", [](const SimCore&) { return CM_MCS_POLARITY(kId, 0, 5); },
       [](const Layout& l) { return std::vector<std::pair<size_t, uint8_t>>{{l.In(0) + 54, 1}}; }},
      {"input delay", [](const SimCore&) { return CM_MCS_DELAY(kId, 1, 65280); },
       [](const Layout& l) {
         // 65280 is 0xFF00, so only the high byte at +57 is expected to change.
         return std::vector<std::pair<size_t, uint8_t>>{{l.In(1) + 57, 0xFF}};
       }},
      {"output delay", [o](const SimCore&) { return CM_MCS_DELAY(kId, o, 0x1234); },
       [](const Layout& l) {
         // An output's delay is the word at 70.
         return std::vector<std::pair<size_t, uint8_t>>{{l.Out(0) + 70, 0x34}, {l.Out(0) + 71, 0x12}};
       }},
      {"work mode", [](const SimCore&) { return CM_MCS_WORK_MODE(kId, 3, 17); },
       [](const Layout& l) {
         // The work mode writes the test-source word and the word after it.
         return std::vector<std::pair<size_t, uint8_t>>{{l.TestSource(), 3}, {l.TestSource() + 2, 17}};
       }},
      {"matrix", [o](const SimCore&) { return CM_MCS_MATRIX(kId, o + 1, 0x0103); },
       [](const Layout& l) {
         // Bits past the inputs are dropped: 0x0103 is stored as 3 and only the low byte changes.
         return std::vector<std::pair<size_t, uint8_t>>{{l.Out(1) + 8, 3}};
       }},
      {"link", [I](const SimCore&) { return CM_MCS_CMD(kId, CMD_LINK, I - 1, 0); },
       [I](const Layout& l) {
         // The last input's link word at +58 goes to 0.
         return std::vector<std::pair<size_t, uint8_t>>{{l.In(I - 1) + 58, 0}};
       }},
      {"output EQ bypass", [o](const SimCore&) { return CM_MCS_CMD(kId, CMD_EQ_BYPASS, o + 1, 1); },
       [](const Layout& l) { return std::vector<std::pair<size_t, uint8_t>>{{l.OutEqBypass(), 2}}; }},
      {"input EQ bypass", [](const SimCore&) { return CM_MCS_CMD(kId, CMD_EQ_BYPASS, 0, 1); },
       [](const Layout& l) { return std::vector<std::pair<size_t, uint8_t>>{{l.InEqBypass(), 1}}; }},
      {"channel name", [o](const SimCore&) { return CM_MCS_CHANNEL_NAME(kId, o, "Sub L"); },
       [](const Layout& l) {
         // Names take 8 bytes at the channel's start, padded with zeros.
         return std::vector<std::pair<size_t, uint8_t>>{
             {l.Out(0), 'S'}, {l.Out(0) + 1, 'u'}, {l.Out(0) + 2, 'b'}, {l.Out(0) + 3, ' '},
             {l.Out(0) + 4, 'L'}, {l.Out(0) + 5, 0}, {l.Out(0) + 6, 0}, {l.Out(0) + 7, 0}};
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case runs on its own simulator, so no case sees another's writes.
    SimulatedProcessor fresh(BuildModel());
    const Bytes before = fresh.Image();
    const std::vector<Bytes> replies = fresh.HandleFrame(LCmd::Encode(c.request(*this), 1));
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(LCmd(replies[0]).GetCode(), CMD_ACK);
    Bytes expected = before;
    // Starting from the image before, only the listed bytes are set; every other byte must stay.
    for (const auto& [offset, value] : c.changes(L)) {
      // An offset past the image fails the case before it is written.
      ASSERT_LT(offset, expected.size());
      expected[offset] = value;
    }
    const Bytes after = fresh.Image();
    // Compared byte by byte so a stray write is reported with its offset.
    for (size_t i = 0; i < after.size(); ++i) {
      EXPECT_EQ(after[i], expected[i]) << "image byte " << i;
    }
  }
}

TEST_F(SimCore, BandBypassBitClearsAgain) {
  // Bands 2 and 5 get their bypass bits, then band 2's is cleared, leaving 1 << 5 = 0x20.
  Send(CM_MCS_PEQ(kId, lastOut, 2, PeqBand{120, 50, 25, 0}, 1));
  Send(CM_MCS_PEQ(kId, lastOut, 5, PeqBand{120, 50, 25, 0}, 1));
  Send(CM_MCS_PEQ(kId, lastOut, 2, PeqBand{120, 50, 25, 0}, 0));
  EXPECT_EQ(SimGetWord(sim.Image(), L.BandBypass(model::kChannelCount - 1)), 1 << 5);
}

TEST_F(SimCore, LinkedChannelsFollowTheEditorsGroupRules) {
  // Input 0 leads inputs 0 and 1; input 1 holds 0 (a member).
  Send(CM_MCS_CMD(kId, CMD_LINK, 0, 0x03));
  Send(CM_MCS_CMD(kId, CMD_LINK, 1, 0x00));
  // A search setter on the member writes the whole group.
  Send(CM_MCS_PEQ(kId, 1, 0, PeqBand{130, 60, 30, 1}, 1));
  Bytes image = sim.Image();
  for (int ch : {0, 1}) {
    EXPECT_EQ(SimGetWord(image, L.In(ch) + 16), 130) << ch;
    EXPECT_EQ(SimGetWord(image, L.BandBypass(ch)), 1) << ch;
  }
  // So do gain, delay, polarity and mute, from the member or the leader.
  Send(CM_MCS_GAIN(kId, 1, 100));
  image = sim.Image();
  EXPECT_EQ(SimGetWord(image, L.In(0) + 52), 100);
  EXPECT_EQ(SimGetWord(image, L.In(1) + 52), 100);
  Send(CM_MCS_MUTE(kId, 0, 1));
  Send(CM_MCS_DELAY(kId, 0, 96));
  image = sim.Image();
  // Both inputs muted: bits 0 and 1 of the input mute word.
  EXPECT_EQ(SimGetWord(image, L.InMute()), 0x03);
  EXPECT_EQ(SimGetWord(image, L.In(1) + 56), 96);
  // Outputs: output 0 leads outputs 0 and 2; a compressor on output 2 reaches output 0.
  Send(CM_MCS_CMD(kId, CMD_LINK, firstOut, 0x05));
  Send(CM_MCS_CMD(kId, CMD_LINK, firstOut + 2, 0x00));
  Send(CM_MCS_COMP(kId, firstOut + 2, CompParams{3, 2, 1, 50, 150}));
  image = sim.Image();
  EXPECT_EQ(image[L.Out(0) + 58], 3);
  // Output 1 is outside the group and keeps its compressor byte.
  EXPECT_EQ(image[L.Out(1) + 58], 0);
  EXPECT_EQ(image[L.Out(2) + 58], 3);
  // The EQ bypass of a group member switches the group's EQ, and only it.
  Send(CM_MCS_CMD(kId, CMD_EQ_BYPASS, firstOut + 2, 1));
  EXPECT_EQ(SimGetWord(sim.Image(), L.OutEqBypass()), 0x05);
  Send(CM_MCS_CMD(kId, CMD_EQ_BYPASS, firstOut, 0));
  EXPECT_EQ(SimGetWord(sim.Image(), L.OutEqBypass()), 0x00);
  // A channel whose group lacks its own bit (output 1 holds 0 and no lower
  // output holds bit 1: the mask just below, output 0's, is its group) still
  // takes the value sent for it.
  Send(CM_MCS_CMD(kId, CMD_LINK, firstOut + 1, 0x00));
  Send(CM_MCS_POLARITY(kId, firstOut + 1, 1));
  image = sim.Image();
  // Outputs 0, 1 and 2 take the polarity: output 0's group 0x05 plus output 1 itself; output 3
  // does not.
  for (int j : {0, 1, 2}) EXPECT_EQ(SimGetWord(image, L.Out(j) + 68), 1) << j;
  EXPECT_EQ(SimGetWord(image, L.Out(3) + 68), 0);
}

TEST_F(SimCore, RejectedParameterCommandsLeaveTheImageAlone) {
  const Bytes before = sim.Image();
  // Each request is well framed but invalid for the image.
  const LCmd cases[] = {
      CM_MCS_COMP(kId, 0, CompParams{1, 1, 1, 1, 1}),                   // compressor on an input
      CM_MCS_GATE(kId, firstOut, GateParams{1, 1, 1, 1}),               // gate on an output
      CM_MCS_MATRIX(kId, 0, 3),                                         // matrix of an input
      CM_MCS_PEQ(kId, 0, 5, PeqBand{1, 1, 1, 1}, 1),                    // inputs have 5 bands
      CM_MCS_PEQ(kId, firstOut, 7, PeqBand{1, 1, 1, 1}, 1),             // outputs have 7
      CM_MCS_GAIN(kId, model::kChannelCount, 1),                        // no such channel
      CM_MCS_CMD(kId, CMD_GAIN, 0, 1),                                  // payload too short
      CM_MCS_CMD(kId, CMD_PEQ),                                         // no payload at all
      CM_MCS_CMD(kId, CMD_COPY_CHANNEL, 0, static_cast<uint8_t>(firstOut)),  // across sides
  };
  for (const LCmd& request : cases) {
    SCOPED_TRACE(int(request.GetCode()));
    // Rejection is silent: the reply is still an ACK.
    EXPECT_EQ(Ask(request).GetCode(), CMD_ACK);
  }
  // None of them touched the image.
  EXPECT_EQ(sim.Image(), before);
}

TEST_F(SimCore, CopyChannelCopiesProcessingOntoTheDestinationGroup) {
  // Source output 0 gets a gain, mute, EQ bypass, a bypassed band 3 and a name.
  Send(CM_MCS_GAIN(kId, firstOut, 150));
  Send(CM_MCS_MUTE(kId, firstOut, 1));
  Send(CM_MCS_CMD(kId, CMD_EQ_BYPASS, firstOut, 1));
  Send(CM_MCS_PEQ(kId, firstOut, 3, PeqBand{99, 99, 9, 2}, 1));
  Send(CM_MCS_CHANNEL_NAME(kId, firstOut, "Main"));
  // Destination output 1 leads outputs 1 and 3.
  Send(CM_MCS_CMD(kId, CMD_LINK, firstOut + 1, 0x0A));
  Send(CM_MCS_CMD(kId, CMD_LINK, firstOut + 3, 0x00));
  const Bytes before = sim.Image();
  EXPECT_EQ(Ask(CM_MCS_CMD(kId, CMD_COPY_CHANNEL, firstOut, firstOut + 1)).GetCode(), CMD_ACK);
  const Bytes image = sim.Image();
  for (int j : {1, 3}) {
    SCOPED_TRACE(j);
    // Bytes 10 to 71, crossover through delay, are copied from the source into each group member.
    EXPECT_TRUE(std::equal(image.begin() + L.Out(j) + 10, image.begin() + L.Out(j) + 72,
                           image.begin() + L.Out(0) + 10));
    // The source's band-bypass word, bit 3 only, is copied too.
    EXPECT_EQ(SimGetWord(image, L.BandBypass(firstOut + j)), 1 << 3);
    // Name, matrix and link mask stay.
    EXPECT_TRUE(std::equal(image.begin() + L.Out(j), image.begin() + L.Out(j) + 10,
                           before.begin() + L.Out(j)));
    EXPECT_EQ(SimGetWord(image, L.Out(j) + 72), SimGetWord(before, L.Out(j) + 72));
  }
  // Mute and EQ bypass follow the source into outputs 1 and 3; with output 0's bit set that gives
  // 0b1011 = 0x0B.
  EXPECT_EQ(SimGetWord(image, L.OutMute()), 0x0B);
  EXPECT_EQ(SimGetWord(image, L.OutEqBypass()), 0x0B);
  // Output 2 keeps its factory gain, 280.
  EXPECT_EQ(SimGetWord(image, L.Out(2) + 66), 280);  // not in the group
}

TEST_F(SimCore, ProgramPagesCarryTheWholeImage) {
  Send(CM_MCS_GAIN(kId, lastOut, 123));
  Send(CM_MCS_CMD(kId, CMD_EQ_BYPASS, lastOut, 1));
  // The edits sit in the image's last output and last word, so the last page must carry them.
  const Bytes pages = ReadPages(CMD_READ_PROGRAM_PAGE, model::kStateLastPage);
  EXPECT_EQ(pages, sim.Image());
  // A page beyond the image carries its number only.
  EXPECT_EQ(Ask(CM_MCS_CMD(kId, CMD_READ_PROGRAM_PAGE, model::kStateLastPage + 1)).GetPayload(),
            Bytes{model::kStateLastPage + 1});
}

TEST_F(SimCore, StoreSelectPagesAndRecallRoundTrip) {
  // A name and a gain are stored into slot 5, which becomes the current preset.
  Ask(CM_MCS_PRESETNAME(kId, "Front of House"));
  Ask(CM_MCS_GAIN(kId, 0, 321));
  Ask(CM_MCS_CMD(kId, CMD_STORE_PRESET, 5));
  EXPECT_EQ(sim.CurrentPreset(), 5);
  // Preset flags are indexed from 0, so slot 5's flag is byte 4; 255 marks a used slot.
  EXPECT_EQ(Ask(CM_MCS_CMD(kId, CMD_GET_PRESET_FLAGS)).GetPayload()[4], 255);
  EXPECT_EQ(Ask(CM_MCS_CMD(kId, CMD_GET_CURRENT_PRESET)).GetPayload(), Bytes{5});
  // The name request takes the zero-based index as well, 4 naming slot 5, and the reply repeats
  // the index before the text.
  const Bytes nameReply = Ask(CM_MCS_CMD(kId, CMD_GET_PRESET_NAME, 4)).GetPayload();
  EXPECT_EQ(nameReply, [] { Bytes b{4}; auto t = Text("Front of House"); b.insert(b.end(), t.begin(), t.end()); return b; }());

  // The preset pages give the stored program up to the test-signal words,
  // marked as a used slot in its first byte.
  const Bytes stored = sim.Image();
  // Preset pages read whichever slot is selected.
  Ask(CM_MCS_CMD(kId, CMD_SELECT_PRESET, 5));
  const Bytes pages = ReadPages(CMD_READ_PRESET_PAGE, model::kPresetLastPage);
  // The preset pages end at the test-source word: 876 bytes for Kestra.
  ASSERT_EQ(pages.size(), L.TestSource());
  EXPECT_EQ(pages[0], 0xFF);
  // The first two bytes are left out, as byte 0 holds the used-slot mark in place of the program's
  // 0.
  EXPECT_TRUE(std::equal(pages.begin() + 2, pages.end(), stored.begin() + 2));
  EXPECT_TRUE(std::equal(pages.begin(), pages.end(), sim.Preset(5).begin()));

  // Change the program, then recall: the preset part comes back, the
  // test-signal words stay as they are.
  Ask(CM_MCS_GAIN(kId, 0, 10));
  Ask(CM_MCS_WORK_MODE(kId, 2, 4));
  // Recalling 0 restores the factory program and makes 0 current.
  Ask(CM_MCS_CMD(kId, CMD_RECALL_PRESET, 0));
  EXPECT_EQ(sim.CurrentPreset(), 0);
  EXPECT_EQ(SimGetWord(sim.Image(), L.In(0) + 52), 280);  // factory
  Ask(CM_MCS_CMD(kId, CMD_RECALL_PRESET, 5));
  const Bytes recalled = sim.Image();
  EXPECT_EQ(sim.CurrentPreset(), 5);
  // From byte 2 to the test source the recalled image equals the stored one.
  EXPECT_TRUE(std::equal(recalled.begin() + 2, recalled.begin() + L.TestSource(), stored.begin() + 2));
  // The test source set by the work mode above, 2, survives the recall.
  EXPECT_EQ(SimGetWord(recalled, L.TestSource()), 2);
  EXPECT_EQ(recalled[0], 0);  // the current program's reserved word stays 0

  // An empty slot recalls nothing.
  Ask(CM_MCS_GAIN(kId, 0, 11));
  // Slot 6 is unused: the recall changes neither the image nor the current preset.
  Ask(CM_MCS_CMD(kId, CMD_RECALL_PRESET, 6));
  EXPECT_EQ(SimGetWord(sim.Image(), L.In(0) + 52), 11);
  EXPECT_EQ(sim.CurrentPreset(), 5);
}

TEST_F(SimCore, UnitDownloadWritesStoredPresets) {
  // Slots 1–3 are filled first so that the clearing below shows.
  sim.FillPresets(3);
  Ask(CM_MCS_CMD(kId, CMD_DOWNLOAD_START));
  // Download start clears all 30 flags.
  EXPECT_EQ(sim.PresetFlags(), Bytes(30, 0));  // the preset memory is rewritten
  // A distinct image made for slot 9, sent page by page.
  const Bytes source = SimulatedProcessor::SamplePresetImage(BuildModel(), 9);
  const int lastPage = model::kPresetLastPage;
  for (int page = 0; page <= lastPage; ++page) {
    // Each page carries 50 bytes and the last the rest of the preset part: 876 − 850 = 26 for
    // Kestra.
    const size_t start = 50 * static_cast<size_t>(page);
    const size_t count = std::min<size_t>(50, L.TestSource() - start);
    const Bytes data(source.begin() + start, source.begin() + start + count);
    // Slot argument 8 lands in presets[8] and presetFlags[8]; each page is answered with its
    // number.
    const LCmd reply = Ask(CM_MCS_DOWNLOAD(kId, 8, page, static_cast<int>(count), data));
    EXPECT_EQ(reply.GetCode(), CMD_DOWNLOAD);
    EXPECT_EQ(reply.GetPayload(), Bytes{static_cast<uint8_t>(page)});
  }
  const SimSnapshot s = sim.Snapshot();
  EXPECT_EQ(s.presetFlags[8], 255);
  EXPECT_EQ(s.presetFlags[0], 0);
  EXPECT_TRUE(std::equal(source.begin(), source.begin() + L.TestSource(), s.presets[8].begin()));
  // Data beyond the preset part and slots beyond 30 are not written.
  const Bytes tail = s.presets[8];
  // 50 bytes to the last page run past the preset part; only the bytes past it are checked as
  // unchanged.
  Ask(CM_MCS_DOWNLOAD(kId, 8, lastPage, 50, Bytes(50, 0xEE)));
  EXPECT_TRUE(std::equal(tail.begin() + L.TestSource(), tail.end(),
                         sim.Preset(9).begin() + L.TestSource()));
  // An out-of-range slot is still answered as a download.
  EXPECT_EQ(Ask(CM_MCS_DOWNLOAD(kId, 30, 0, 3, Bytes{1, 2, 3})).GetCode(), CMD_DOWNLOAD);
}

TEST_F(SimCore, UnitInformationReadsAndWrites) {
  const Bytes original = sim.UnitInfo();
  // The unit information block is 19 bytes.
  ASSERT_EQ(original.size(), 19u);
  EXPECT_EQ(Ask(CM_MCS_READ_EEPROM(kId, 0, 19)).GetPayload(), original);
  Bytes eighteen(18);
  for (size_t i = 0; i < eighteen.size(); ++i) eighteen[i] = static_cast<uint8_t>(0xA0 + i);
  // Writes 18 bytes starting at offset 1.
  EXPECT_EQ(Ask(CM_MCS_WRITE_EEPROM(kId, 1, 18, eighteen)).GetCode(), CMD_ACK);
  Bytes expected = eighteen;
  expected.insert(expected.begin(), original[0]);  // byte 0 is not written
  EXPECT_EQ(sim.UnitInfo(), expected);
  // Reads and writes past the block are cut at its end.
  EXPECT_EQ(Ask(CM_MCS_READ_EEPROM(kId, 17, 10)).GetPayload(), Bytes(expected.begin() + 17, expected.end()));
  // Offset 18 with 5 bytes writes only byte 18; the block stays 19 bytes.
  Ask(CM_MCS_WRITE_EEPROM(kId, 18, 5, Bytes{1, 2, 3, 4, 5}));
  EXPECT_EQ(sim.UnitInfo().size(), 19u);
  EXPECT_EQ(sim.UnitInfo()[18], 1);
}

TEST_F(SimCore, LockStatusAndPasswords) {
  // Byte 5 of the lock status is zero while unlocked.
  EXPECT_EQ(Ask(CM_MCS_CMD(kId, CMD_GET_LOCK_STATUS)).GetPayload()[5], 0);
  sim.SetLock("AB12");
  EXPECT_NE(Ask(CM_MCS_CMD(kId, CMD_GET_LOCK_STATUS)).GetPayload()[5], 0);
  // The password reply repeats the kind, then 1 on a match and 0 otherwise.
  EXPECT_EQ(Ask(CM_MCS_PASS_SUBMIT(kId, 0, "AB13")).GetPayload(), (Bytes{0, 0}));
  EXPECT_EQ(Ask(CM_MCS_PASS_SUBMIT(kId, 0, "AB12")).GetPayload(), (Bytes{0, 1}));
  // Kind 1 does not accept the kind-0 password.
  EXPECT_EQ(Ask(CM_MCS_PASS_SUBMIT(kId, 1, "AB12")).GetPayload(), (Bytes{1, 0}));  // other kind
  // The lock stays for the next connection.
  EXPECT_TRUE(sim.IsLocked());
  sim.ClearLock();
  EXPECT_EQ(Ask(CM_MCS_CMD(kId, CMD_GET_LOCK_STATUS)).GetPayload()[5], 0);
  // Locking over the wire.
  Ask(CM_MCS_SET_LOCK(kId, "9876"));
  EXPECT_TRUE(sim.IsLocked());
  // SET_LOCK stores the password as well as locking.
  EXPECT_EQ(sim.Snapshot().password, "9876");
  EXPECT_EQ(Ask(CM_MCS_PASS_SUBMIT(kId, 0, "9876")).GetPayload(), (Bytes{0, 1}));
}

TEST_F(SimCore, LevelsAsSet) {
  // Each channel has three level bytes; a limiter mask follows them.
  sim.SetChannelLevel(0, 0x80, 0x00, 0x00);
  sim.SetChannelLevel(lastOut, 0x01, 0x02, 0x03);
  sim.SetChannelLevel(model::kChannelCount, 9, 9, 9);  // no such channel: ignored
  sim.SetLimiterMask(0x81);
  const Bytes levels = Ask(CM_MCS_CMD(kId, CMD_GET_LEVELS)).GetPayload();
  // Three bytes per channel plus the limiter byte.
  ASSERT_EQ(levels.size(), 3u * model::kChannelCount + 1);
  EXPECT_EQ(Bytes(levels.begin(), levels.begin() + 3), (Bytes{0x80, 0, 0}));
  // The last channel's three bytes end just before the limiter mask 0x81.
  EXPECT_EQ(Bytes(levels.end() - 4, levels.end()), (Bytes{1, 2, 3, 0x81}));
  // Channel 1 was not set and keeps 0xFF.
  EXPECT_EQ(levels[3], 0xFF);
}

TEST_F(SimCore, DeviceIdAndIdentifyFaults) {
  sim.SetDeviceId(7);
  // The reply carries the simulator's own id, not the one addressed.
  EXPECT_EQ(Send(CM_MCS_CMD(1, CMD_HELLO)).at(0)[2], 7);  // answers whoever asks, as unit 7
  SimFaults f;
  // The faults override the id in the reply and the identify text.
  f.replyDeviceId = 9;
  f.identifyText = std::string(model::kModelWord) + " V011";
  sim.SetFaults(f);
  const Bytes frame = Send(CM_MCS_CMD(7, CMD_IDENTIFY)).at(0);
  // Both byte 2 and the decoded id carry the faulty 9.
  EXPECT_EQ(frame[2], 9);
  EXPECT_EQ(LCmd(frame).GetDeviceId(), 9);
  EXPECT_EQ(LCmd(frame).GetPayload(), Text(*f.identifyText));
  // ClearFaults restores the normal identify reply.
  sim.ClearFaults();
  EXPECT_EQ(LCmd(Send(CM_MCS_CMD(7, CMD_IDENTIFY)).at(0)).GetPayload(), Text(model::kIdentifyText));
}

TEST_F(SimCore, DropDuplicateAndGarbleCountReplies) {
  SimFaults f;
  // Every third reply is dropped: replies 3 and 6 of six.
  f.dropEvery = 3;
  sim.SetFaults(f);
  std::vector<size_t> counts;
  for (int i = 0; i < 6; ++i) counts.push_back(Send(CM_MCS_CMD(kId, CMD_HELLO)).size());
  EXPECT_EQ(counts, (std::vector<size_t>{1, 1, 0, 1, 1, 0}));
  // Disconnect has no reply and does not count.
  sim.SetFaults(f);
  Send(CM_MCS_CMD(kId, CMD_DISCONNECT));
  EXPECT_EQ(Send(CM_MCS_CMD(kId, CMD_HELLO)).size(), 1u);

  f = SimFaults{};
  // Every second reply is sent twice.
  f.duplicateEvery = 2;
  sim.SetFaults(f);
  EXPECT_EQ(Send(CM_MCS_CMD(kId, CMD_SYNC)).size(), 1u);
  const std::vector<Bytes> twice = Send(CM_MCS_CMD(kId, CMD_SYNC));
  ASSERT_EQ(twice.size(), 2u);
  EXPECT_EQ(twice[0], twice[1]);

  f = SimFaults{};
  f.garbleEvery = 1;
  // Offset 6 is the first payload byte; XOR 1 flips its low bit.
  f.garbleOffset = 6;
  f.garbleXor = 0x01;
  sim.SetFaults(f);
  const Bytes garbled = Send(CM_MCS_CMD(kId, CMD_GET_CURRENT_PRESET)).at(0);
  EXPECT_EQ(garbled[6], 0x01);  // payload byte 0 was 0
  sim.ClearFaults();
  const Bytes clean = Send(CM_MCS_CMD(kId, CMD_HELLO)).at(0);
  // With garbleEvery still 1, an offset past the frame flips its last byte, the check byte.
  f.garbleOffset = 1000;  // beyond the frame: the last byte
  f.garbleXor = 0xFF;
  sim.SetFaults(f);
  const Bytes lastFlipped = Send(CM_MCS_CMD(kId, CMD_HELLO)).at(0);
  EXPECT_EQ(lastFlipped.back(), clean.back() ^ 0xFF);
}

// The line garbles the reply the processor wrote, check byte included: the
// check byte is never written again after the flip, under either rule, and
// setting the faults leaves the rule as it was.
TEST_F(SimCore, GarbledRepliesKeepTheCheckByteTheProcessorWrote) {
  const LCmd request = CM_MCS_CMD(kId, CMD_GET_CURRENT_PRESET);
  for (const SimCheckByte rule : {SimCheckByte::Xor, SimCheckByte::Other}) {
    SCOPED_TRACE(rule == SimCheckByte::Xor ? "xor" : "other");
    sim.SetCheckByteRule(rule);
    // Each rule starts from a clean reply with no faults.
    sim.ClearFaults();
    const Bytes clean = Send(request).at(0);
    SimFaults f;
    f.garbleEvery = 1;
    f.garbleOffset = 6;
    f.garbleXor = 0x01;
    sim.SetFaults(f);
    // Setting faults leaves the check-byte rule as it was.
    EXPECT_EQ(sim.CheckByteRule(), rule);
    Bytes expected = clean;
    expected[6] ^= 0x01;
    // Only the garbled byte differs; the check byte is the clean reply's.
    EXPECT_EQ(Send(request).at(0), expected);
  }
}

// One code's own rule: only its replies change; the rule for the rest stays.
TEST_F(SimCore, OneCodeMayFollowAnotherCheckByteRule) {
  const LCmd identify = CM_MCS_CMD(kId, CMD_IDENTIFY);
  const LCmd page = CM_MCS_CMD(kId, CMD_READ_PROGRAM_PAGE, 3);
  // A per-code rule: identify replies switch to Other while page replies keep the default Xor.
  sim.SetCheckByteRuleOf(CMD_IDENTIFY, SimCheckByte::Other);
  const Bytes other = Send(identify).at(0);
  EXPECT_EQ(other.back(), XorBefore(other, 2));
  EXPECT_NE(other.back(), XorBefore(other, 0));
  const Bytes xorPage = Send(page).at(0);
  EXPECT_EQ(xorPage.back(), XorBefore(xorPage, 0));

  sim.SetCheckByteRule(SimCheckByte::Other);
  // With Other as the default, the per-code Xor still decides identify's check byte.
  sim.SetCheckByteRuleOf(CMD_IDENTIFY, SimCheckByte::Xor);
  const Bytes xorIdentify = Send(identify).at(0);
  EXPECT_EQ(xorIdentify.back(), XorBefore(xorIdentify, 0));
  const Bytes otherPage = Send(page).at(0);
  EXPECT_EQ(otherPage.back(), XorBefore(otherPage, 2));
}

// A run garbles the reply picked and the next ones of its code alike, as a
// misread that repeats on the re-sends; the other codes between stay clean.
TEST_F(SimCore, AGarbleRunFlipsTheNextRepliesOfItsCodeAlike) {
  const LCmd page = CM_MCS_CMD(kId, CMD_READ_PROGRAM_PAGE, 3);
  const LCmd hello = CM_MCS_CMD(kId, CMD_HELLO);
  const Bytes cleanPage = Send(page).at(0);
  const Bytes cleanHello = Send(hello).at(0);
  Bytes garbledPage = cleanPage;
  // Offset 7 is the page's first image byte, after the page number at 6.
  garbledPage[7] ^= 0x10;

  SimFaults f;
  // Page replies carry CMD_SELECT_PRESET, so this filter picks them.
  f.garbleCode = CMD_SELECT_PRESET;
  f.garbleEvery = 2;
  // garbleEvery 2 picks the second page reply; garbleOnce with a run of 3 garbles it and the next
  // two, then no more.
  f.garbleOnce = true;
  f.garbleRun = 3;
  f.garbleOffset = 7;
  f.garbleXor = 0x10;
  sim.SetFaults(f);
  std::vector<Bytes> pages;
  for (int i = 0; i < 6; ++i) {
    pages.push_back(Send(page).at(0));
    // The HELLO replies between are never touched.
    EXPECT_EQ(Send(hello).at(0), cleanHello);
  }
  EXPECT_EQ(pages, (std::vector<Bytes>{cleanPage, garbledPage, garbledPage, garbledPage, cleanPage,
                                       cleanPage}));
  // GarbledReplies counts the three garbled frames.
  EXPECT_EQ(sim.GarbledReplies(), 3u);
}

// With garbleCode the chance, like the count, is only for the replies with
// that code: the others pass untouched and take no draw, so a seed garbles
// the same replies of the code whatever else is asked in between.
TEST_F(SimCore, GarbleCodeNarrowsTheChanceToItsReplies) {
  const LCmd page = CM_MCS_CMD(kId, CMD_READ_PROGRAM_PAGE, 0);  // answered with select preset
  const LCmd others[] = {CM_MCS_CMD(kId, CMD_HELLO), CM_MCS_CMD(kId, CMD_KEEP_ALIVE),
                         CM_MCS_CMD(kId, CMD_IDENTIFY), CM_MCS_CMD(kId, CMD_GET_LEVELS)};
  const Bytes cleanPage = Send(page).at(0);
  std::vector<Bytes> cleanOthers;
  for (const LCmd& o : others) cleanOthers.push_back(Send(o).at(0));
  const auto askOthers = [&] {
    for (size_t i = 0; i < std::size(others); ++i) {
      EXPECT_EQ(Send(others[i]).at(0), cleanOthers[i]) << int(others[i].GetCode());
    }
  };

  SimFaults f;
  f.garbleCode = CMD_SELECT_PRESET;
  // With probability 1 each page reply is garbled and the others stay clean.
  f.garbleProbability = 1.0;
  sim.SetFaults(f);
  for (int i = 0; i < 3; ++i) {
    askOthers();
    EXPECT_NE(Send(page).at(0), cleanPage);
  }
  EXPECT_EQ(sim.GarbledReplies(), 3u);

  const auto pattern = [&](bool othersBetween) {
    f.garbleProbability = 0.5;
    // dropSeed also seeds the garble draws, and SetFaults with the same seed restarts them.
    f.dropSeed = 42;
    sim.SetFaults(f);
    std::string garbles;
    for (int i = 0; i < 64; ++i) {
      if (othersBetween) askOthers();
      garbles += Send(page).at(0) == cleanPage ? '.' : 'g';
    }
    return garbles;
  };
  const std::string alone = pattern(false);
  // Equal patterns show the other requests drew nothing.
  EXPECT_EQ(pattern(true), alone);
  // The pattern holds both garbled and clean replies, so the comparison means something.
  EXPECT_NE(alone.find('g'), std::string::npos);
  EXPECT_NE(alone.find('.'), std::string::npos);
}

// Random drops and random garbling: each a pattern that the seed repeats and
// another seed changes, with faulty and clean replies both in it.
TEST_F(SimCore, RandomFaultsAreRepeatableWithTheSeed) {
  const Bytes clean = Send(CM_MCS_CMD(kId, CMD_HELLO)).at(0);
  const struct {
    const char* name;
    // A member pointer picks which probability field each kind sets.
    double SimFaults::*probability;
  } kinds[] = {{"drop", &SimFaults::dropProbability},
               {"garble", &SimFaults::garbleProbability}};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.name);
    const auto pattern = [&](uint32_t seed) {
      SimFaults f;
      f.*kind.probability = 0.5;
      f.dropSeed = seed;
      sim.SetFaults(f);
      std::string faults;
      for (int i = 0; i < 64; ++i) {
        const std::vector<Bytes> replies = Send(CM_MCS_CMD(kId, CMD_HELLO));
        // x for a dropped reply, g for a garbled one, a dot for a clean one.
        faults += replies.empty() ? 'x' : replies[0] == clean ? '.' : 'g';
      }
      return faults;
    };
    const std::string first = pattern(42);
    // The same seed gives the same pattern.
    EXPECT_EQ(pattern(42), first);
    EXPECT_NE(first.find(kind.probability == &SimFaults::dropProbability ? 'x' : 'g'),
              std::string::npos);
    EXPECT_NE(first.find('.'), std::string::npos);
    // Another seed gives another.
    EXPECT_NE(pattern(43), first);
  }
}

TEST_F(SimCore, FilledPresetsAreDistinctAndNamed) {
  // Fills slots 1 to 4.
  sim.FillPresets(4);
  const SimSnapshot s = sim.Snapshot();
  // Exactly four slots are marked used, at flag indices 0–3.
  EXPECT_EQ(std::count(s.presetFlags.begin(), s.presetFlags.end(), 255), 4);
  EXPECT_EQ(s.presetFlags[3], 255);
  EXPECT_EQ(s.presetFlags[4], 0);
  // Index 2 holds slot 3's image and name.
  EXPECT_EQ(SimPresetNameText(s.presets[2]), "User Preset 03");
  EXPECT_NE(s.presets[0], s.presets[1]);
  // Index 1 names slot 2; the index byte and 13 text characters come before the digit at 14.
  EXPECT_EQ(Ask(CM_MCS_CMD(kId, CMD_GET_PRESET_NAME, 1)).GetPayload()[14], '2');
}

TEST_F(SimCore, WaitsForRequestsFromAnotherThread) {
  std::thread sender([this] {
    for (int i = 0; i < 3; ++i) Send(CM_MCS_CMD(kId, CMD_KEEP_ALIVE));
  });
  // Returns true once three keep-alive requests are logged, waiting up to 5 seconds.
  EXPECT_TRUE(sim.WaitForCode(CMD_KEEP_ALIVE, 3, std::chrono::seconds(5)));
  sender.join();
  // No HELLO comes, so the wait times out and returns false.
  EXPECT_FALSE(sim.WaitForCode(CMD_HELLO, 1, std::chrono::milliseconds(10)));
}

TEST_F(SimCore, ObserverSeesEveryRequest) {
  std::vector<int> codes;
  // The observer is called for each request, those with no reply included.
  sim.SetRequestObserver([&codes](const SimRequest& r) { codes.push_back(r.code); });
  Send(CM_MCS_CMD(kId, CMD_HELLO));
  Send(CM_MCS_CMD(kId, CMD_DISCONNECT));
  EXPECT_EQ(codes, (std::vector<int>{CMD_HELLO, CMD_DISCONNECT}));
}

}  // namespace

namespace {

// Any request of any code and length, well framed, never upsets the
// processor: the image keeps its size and it goes on answering.
TEST(SimCoreRobustness, SurvivesRandomRequests) {
  SimulatedProcessor sim(BuildModel());
  // A fixed seed, so any failure repeats.
  std::mt19937 rng(0xC0FFEE);
  const auto below = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  for (int i = 0; i < 200000; ++i) {
    // One payload in eight is up to 254 bytes long, the rest under 12; 254 + 1 still fits the
    // length byte.
    Bytes payload(static_cast<size_t>(below(8) == 0 ? below(255) : below(12)));
    // Bytes are mostly below 40, so channel, band and slot fields often fall in range and reach
    // past the first checks.
    for (uint8_t& b : payload) b = static_cast<uint8_t>(below(4) == 0 ? below(256) : below(40));
    LCmd request(static_cast<uint8_t>(below(256)), static_cast<uint8_t>(below(70)));
    Bytes frame = LCmd::Encode(request, 1);
    // Splice the random payload in and fix the length byte.
    frame.erase(frame.begin() + 6, frame.end() - 3);
    frame.insert(frame.begin() + 6, payload.begin(), payload.end());
    // The length counts the code byte plus the payload.
    frame[4] = static_cast<uint8_t>(payload.size() + 1);
    sim.HandleFrame(frame);
    // Clearing every 1000 requests keeps the log small.
    if (i % 1000 == 0) sim.ClearRequests();
  }
  // After all of it the image, unit information and each stored preset keep their sizes.
  EXPECT_EQ(sim.Image().size(), sim.Model().ImageSize());
  EXPECT_EQ(sim.UnitInfo().size(), SimModel::kUnitInfoSize);
  for (int n = 1; n <= SimModel::kUserPresets; ++n) EXPECT_EQ(sim.Preset(n).size(), sim.Model().ImageSize());
  // The simulator still answers HELLO.
  const std::vector<Bytes> replies = sim.HandleFrame(LCmd::Encode(CM_MCS_CMD(kId, CMD_HELLO), 1));
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(LCmd(replies[0]).GetCode(), CMD_HELLO);
}

}  // namespace
