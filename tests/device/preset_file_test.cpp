// Preset files: the checks on an opened file for both processor models, the
// body the model writes and loads, and the records a load sends.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "device/cm_mcs_records.h"
#include "device/command_codes.h"
#include "device/file_checks.h"
#include "device/lcmd.h"
#include "device/unit_control.h"
#include "recording_host.h"
#include "tests/sim/simulated_processor.h"

namespace {
const ImageLayout& L = kImageLayout;

// A preset file of `format` with a recognisable body.
Bytes PresetFile(const FileFormat& format) {
  // Body bytes are i × 7 cut to a byte, so no run repeats, then CR LF; marker, body and the two
  // end bytes give the exact size the check accepts.
  Bytes file(format.marker.begin(), format.marker.end());
  for (std::size_t i = 0; i < format.PresetBodySize(); ++i) file.push_back(static_cast<uint8_t>(i * 7));
  file.push_back('\r');
  file.push_back('\n');
  return file;
}

// Every spoil is applied to each known format's file; a marker of the other known model gives its
// own error, apart from any other wrong marker.
TEST(PresetFileCheck, AcceptsOnlyTheExactSizeAndItsOwnMarker) {
  struct Case {
    const char* name;
    std::function<void(Bytes&, const FileFormat&)> spoil;
    FileError error;
  };
  // Gives the 2x6 marker for the 4x8 format and the 4x8 marker for any other.
  const auto otherMarker = [](const FileFormat& f) {
    return f.marker == kFileFormat4x8.marker ? kFileFormat2x6.marker : kFileFormat4x8.marker;
  };
  const Case cases[] = {
      {"good", [](Bytes&, const FileFormat&) {}, FileError::None},
      {"one byte short", [](Bytes& b, const FileFormat&) { b.pop_back(); }, FileError::WrongLength},
      {"one byte long", [](Bytes& b, const FileFormat&) { b.push_back(0); }, FileError::WrongLength},
      {"empty", [](Bytes& b, const FileFormat&) { b.clear(); }, FileError::WrongLength},
      {"marker only", [](Bytes& b, const FileFormat&) { b.resize(16); }, FileError::WrongLength},
      {"first marker character", [](Bytes& b, const FileFormat&) { b[0] = '+'; },
       FileError::WrongMarker},
      {"marker off by one character", [](Bytes& b, const FileFormat&) { b[12] = '1'; },
       FileError::WrongMarker},
      {"last marker character", [](Bytes& b, const FileFormat&) { b[15] = 0; },
       FileError::WrongMarker},
      {"other model's marker",
       [&](Bytes& b, const FileFormat& f) {
         const std::string_view other = otherMarker(f);
         // Overwriting the whole marker keeps the length right, so only the marker test can fail.
         std::copy(other.begin(), other.end(), b.begin());
       },
       FileError::OtherModelMarker},
  };
  for (const FileFormat& format : kKnownFileFormats) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(format.marker) + " " + c.name);
      Bytes file = PresetFile(format);
      c.spoil(file, format);
      const PresetFileCheck check = CheckPresetFile(file, format);
      EXPECT_EQ(check.error, c.error) << check.detail;
      if (c.error == FileError::None) {
        // A good check's body points into `file` just past the 16-byte marker and still includes
        // the trailing CR LF, so `file` must outlive it.
        ASSERT_EQ(check.body.size(), format.PresetBodySize() + 2);
        EXPECT_EQ(check.body.data(), file.data() + 16);
      } else {
        // A failed check hands back no body but a non-empty detail text.
        EXPECT_TRUE(check.body.empty());
        EXPECT_FALSE(check.detail.empty());
      }
    }
  }
  // Each model's file opened by the other's check.
  EXPECT_EQ(CheckPresetFile(PresetFile(kFileFormat2x6), kFileFormat4x8).error,
            FileError::OtherModelMarker);
  EXPECT_EQ(CheckPresetFile(PresetFile(kFileFormat4x8), kFileFormat2x6).error,
            FileError::OtherModelMarker);
}

// A program that differs from the factory one in every kind of field, with
// values a processor could hold (no cross-channel links, 0/1 polarities).
PresetImage EditedImage() {
  PresetImage image = PresetImage::Factory();
  // Built with an explicit length so the NUL bytes stay inside the 14-byte name.
  const std::string name("Live\0Stage  A\0", 14);
  image.CopyIn(ImageLayout::kPresetName,
               std::span(reinterpret_cast<const uint8_t*>(name.data()), name.size()));
  for (int ch = 0; ch < model::kChannelCount; ++ch) {
    image.SetWord(L.Gain(ch), static_cast<uint16_t>(100 + ch));
    image.SetWord(L.Delay(ch), static_cast<uint16_t>(0x0300 + ch));
    image.SetWord(L.Polarity(ch), ch % 2);
    image.WriteCrossover(L.Crossover(ch), CrossoverParams{static_cast<uint16_t>(10 + ch), 280,
                                                          3, static_cast<uint8_t>(ch % 21)});
    // The bypass set is 0x41 shifted right by ch % 3 and cut to the channel's band count; for
    // five-band inputs, channel 0 gets 0x01, channel 1 gets 0x00 and channel 2 gets 0x10.
    image.SetWord(L.BandBypassMask(ch),
                  static_cast<uint16_t>((0x41 >> (ch % 3)) & ((1 << BandCount(ch)) - 1)));
    for (int band = 0; band < BandCount(ch); ++band) {
      image.WritePeqBand(L.PeqBand(ch, band),
                         PeqBand{static_cast<uint16_t>(60 + band), static_cast<uint16_t>(ch * 20 + band),
                                 static_cast<uint8_t>(band), static_cast<uint8_t>(band % 7)});
    }
  }
  // Gate and compressor are edited on one channel each: input 1 and the last output.
  image.WriteGate(L.Gate(1), GateParams{4, 200, 300, 40});
  image.WriteComp(L.Comp(model::kChannelCount - 1), CompParams{15, 6, 9, 900, 150});
  // The first output's matrix takes inputs 0 and 1; the mutes are input 1 and outputs 0 and 2.
  image.SetWord(L.Matrix(model::kInputCount), 0x03);
  image.SetWord(L.InputMuteMask(), 0b10);
  image.SetWord(L.OutputMuteMask(), 0b101);
  return image;
}

class PresetBody : public ::testing::Test {
 protected:
  // Declared before `model`, which takes it by reference, so it is built first.
  RecordingHost host;
  LUnitControl model{host};
};

TEST_F(PresetBody, TextIsTheMarkerAndTheProgramUpToTheTestWords) {
  model.ReplaceImage(EditedImage());
  const Bytes text = model.ToPresetText();
  ASSERT_EQ(text.size(), model::kPresetFileSize - 2);
  EXPECT_EQ(std::string(text.begin(), text.begin() + 16), model::kFileMarker);
  // Image byte `at` lands at text position at + 14: the 16-byte marker replaces image bytes 0 and
  // 1, and the text stops before TestSource.
  for (std::size_t at = 2; at < L.TestSource(); ++at)
    ASSERT_EQ(text[at + 14], model.GetImage().Byte(at)) << at;
  // The name's NUL bytes are written as they are.
  EXPECT_EQ(text[16 + 4], 0);
  // Without CR LF the text is two bytes short, so it becomes a valid file only once the caller
  // appends them.
  EXPECT_TRUE(CheckPresetFile(Bytes(text.begin(), text.end()), kFileFormat).error ==
              FileError::WrongLength);
}

TEST_F(PresetBody, LoadingASavedFileRestoresTheProgramButNotTheWordsItLacks) {
  model.ReplaceImage(EditedImage());
  Bytes file = model.ToPresetText();
  file.insert(file.end(), {'\r', '\n'});
  const PresetImage saved = model.GetImage();

  PresetImage other = PresetImage::Factory();
  // Word 0 and the words from TestSource on get 0xA500 plus their offset, values no file carries,
  // so finding them afterwards shows the load left them alone.
  for (std::size_t at : {std::size_t{0}, L.TestSource(), L.SineFreqIndex(), L.ReservedWord(),
                         L.InputEqBypassMask(), L.OutputEqBypassMask()})
    other.SetWord(at, static_cast<uint16_t>(0xA500 + at));
  RecordingHost otherHost;
  LUnitControl fresh{otherHost};
  fresh.ReplaceImage(other);

  const PresetFileCheck check = CheckPresetFile(file, kFileFormat);
  ASSERT_TRUE(check.ok()) << check.detail;
  // The checked body still ends in CR LF, and the load accepts it that way.
  ASSERT_TRUE(fresh.LoadPresetAndSend(check.body));
  for (std::size_t at = 0; at < PresetImage::kSize; ++at) {
    const bool inFile = at >= 2 && at < L.TestSource();
    ASSERT_EQ(fresh.GetImage().Byte(at), inFile ? saved.Byte(at) : other.Byte(at)) << at;
  }
}

TEST_F(PresetBody, LoadSendsEveryParameterInItsFixedOrderEvenWhileSendingIsSuppressed) {
  PresetImage image = EditedImage();
  // A link record carries one byte of mask, so 0x0103 must go out as 0x03.
  image.SetWord(L.LinkMask(1), 0x0103);  // only its low byte travels
  Bytes body(image.View().begin() + 2, image.View().begin() + static_cast<long>(L.TestSource()));
  // Suppressed sending must not stop a load's records, and their device ID must come from the
  // host.
  host.uiSync = true;
  host.deviceId = 9;
  ASSERT_TRUE(model.LoadPresetAndSend(body));

  // The expected order of codes, built from the channel counts.
  std::vector<uint8_t> codes = {CMD_PRESETNAME, CMD_PRESETNAME};
  // Eight records per input and nine per output; outputs have matrix and compressor where inputs
  // have a gate.
  for (int i = 0; i < model::kInputCount; ++i)
    codes.insert(codes.end(), {CMD_CHANNEL_NAME, CMD_GATE, CMD_HIGH_PASS, CMD_LOW_PASS, CMD_GAIN,
                               CMD_POLARITY, CMD_DELAY, CMD_LINK});
  for (int j = 0; j < model::kOutputCount; ++j)
    codes.insert(codes.end(), {CMD_CHANNEL_NAME, CMD_MATRIX, CMD_HIGH_PASS, CMD_LOW_PASS, CMD_COMP,
                               CMD_GAIN, CMD_POLARITY, CMD_DELAY, CMD_LINK});
  codes.insert(codes.end(), model::kChannelCount, CMD_MUTE);
  // One PEQ record per band: five per input, seven per output.
  codes.insert(codes.end(), model::kInputCount * 5 + model::kOutputCount * 7, CMD_PEQ);
  // 4x8: 2 + 4 × 8 + 8 × 9 + 12 + 4 × 5 + 8 × 7 = 194; 2x6: 2 + 16 + 54 + 8 + 10 + 42 = 132.
  ASSERT_EQ(codes.size(), model::kInputCount == 4 ? 194u : 132u);

  ASSERT_EQ(host.sent.size(), codes.size());
  std::vector<uint8_t> sentCodes;
  for (const SentRecord& r : host.sent) {
    // CMD_LINK travels inside a CM_MCS_CMD: its code is the link command.
    sentCodes.push_back(r.code);
    // Every record of a load is queued (flag 1) and sent framed (mode 1).
    EXPECT_EQ(r.queueFlag, 1);
    EXPECT_EQ(r.encodeMode, 1);
    EXPECT_EQ(r.deviceId, 9);
  }
  EXPECT_EQ(sentCodes, codes);

  // A few payloads: the name with its NUL bytes, input B's link low byte,
  // the mutes, and a band's bypass bit.
  EXPECT_EQ(host.sent[0].payload, Bytes(body.begin(), body.begin() + 14));
  EXPECT_EQ(host.sent[0].payload[4], 0);
  // Input B's records follow the two name records and input A's eight; its link record is its
  // eighth, at index 7.
  const std::size_t inputB = 2 + 8;
  EXPECT_EQ(host.sent[inputB + 7].payload, (Bytes{1, 0x03}));
  // Mutes follow all channel records; each payload is the channel index and 1 if muted, from
  // EditedImage's 0b10 and 0b101.
  const std::size_t mutes = 2 + 8 * model::kInputCount + 9 * model::kOutputCount;
  EXPECT_EQ(host.sent[mutes + 0].payload, (Bytes{0, 0}));
  EXPECT_EQ(host.sent[mutes + 1].payload, (Bytes{1, 1}));
  EXPECT_EQ(host.sent[mutes + model::kInputCount].payload,
            (Bytes{static_cast<uint8_t>(model::kInputCount), 1}));
  EXPECT_EQ(host.sent[mutes + model::kInputCount + 1].payload,
            (Bytes{static_cast<uint8_t>(model::kInputCount + 1), 0}));
  // The first PEQ record is input A's band 0; its last payload byte is that band's bypass bit.
  const SentRecord& peqA0 = host.sent[mutes + model::kChannelCount];
  EXPECT_EQ(peqA0.payload.front(), 0);
  EXPECT_EQ(peqA0.payload.back(), 1);  // input A's mask has bit 0 only
  const SentRecord& peqA1 = host.sent[mutes + model::kChannelCount + 1];
  EXPECT_EQ(peqA1.payload.back(), 0);
  // The model took the body although nothing could go out without the host.
  EXPECT_EQ(model.GetGain(3), 103);
}

// A body one byte short of PresetBodySize, or empty, is rejected before anything is sent or
// stored.
TEST_F(PresetBody, AShortBodyChangesAndSendsNothing) {
  const PresetImage before = model.GetImage();
  const Bytes body(kFileFormat.PresetBodySize() - 1, 0x11);
  EXPECT_FALSE(model.LoadPresetAndSend(body));
  EXPECT_FALSE(model.LoadPresetAndSend({}));
  EXPECT_TRUE(host.sent.empty());
  EXPECT_EQ(model.GetImage(), before);
}

// The records of a load, taken by the simulated processor one by one: its
// program must end up equal to the file.
class SimHost : public RecordingHost {
 public:
  explicit SimHost(SimulatedProcessor& sim) : sim_(sim) {}
  // Records like RecordingHost, then hands the encoded record to the simulator, which must answer
  // each with exactly one ACK frame.
  void SendCommand(const LCmd& record, int queueFlag, int encodeMode) override {
    RecordingHost::SendCommand(record, queueFlag, encodeMode);
    const std::vector<Bytes> replies = sim_.HandleFrame(LCmd::Encode(record, encodeMode));
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(LCmd(replies[0]).GetCode(), CMD_ACK);
  }

 private:
  SimulatedProcessor& sim_;
};

TEST(PresetLoadOnTheSimulator, LeavesItsProgramEqualToTheFile) {
  // The simulator is built for this build's model, so its program has the same size as
  // PresetImage.
  SimulatedProcessor sim(*SimModel::FromName(model::kBuildName));
  SimHost host(sim);
  LUnitControl model{host};
  const PresetImage image = EditedImage();
  const Bytes body(image.View().begin() + 2, image.View().begin() + static_cast<long>(L.TestSource()));
  ASSERT_TRUE(model.LoadPresetAndSend(body));
  const Bytes program = sim.Image();
  ASSERT_EQ(program.size(), PresetImage::kSize);
  // The simulator's program, written only through the sent records, must match the model in every
  // byte the file carries.
  for (std::size_t at = 2; at < L.TestSource(); ++at)
    ASSERT_EQ(program[at], model.GetImage().Byte(at)) << at;
  // The model's own image is the factory image with the body copied in at byte 2, so nothing
  // outside the body changed.
  EXPECT_EQ(model.GetImage(), [&] {
    PresetImage expected = PresetImage::Factory();
    expected.CopyIn(2, body);
    return expected;
  }());
}

}  // namespace
