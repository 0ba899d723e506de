/*
 * Builds each protocol picture as plain data and hands it to drawing::Draw; DrawProtocolDrawing
 * chooses which one. A picture is either a byte row of boxes, braces and notes, or a sequence of
 * messages and notes. Every text goes through Texts, which picks the English or the Chinese
 * literal, so one builder serves both documents. Hex under arrows and in notes comes from real
 * encodings: requests through the CM_MCS record types and LCmd::Encode, replies through
 * ReplyFrame, both shortened by Shown. The frame layouts in RequestFrame and ReplyFrameLayout are
 * written out by hand and are not checked against the codec.
 */
#include "app/dialogs/protocol_drawings.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "app/dialogs/protocol_drawing_kit.h"
#include "device/cm_mcs_records.h"
#include "device/channel_index.h"
#include "model_config.h"

namespace {

using drawing::Box;
using drawing::Brace;
using drawing::ByteRow;
using drawing::Message;
using drawing::Note;
using drawing::Part;
using drawing::Sequence;

// Device ID in every example frame; ReplyFrame also writes it into byte 2 as the replying
// processor's own ID.
constexpr uint8_t kId = 1;
// Outputs are numbered after the model's inputs, so this channel index is the one the pictures
// call "Out 1".
constexpr int kFirstOutput = model::kInputCount;

// Passed by const reference to every builder; calling it with both literals of a text returns the
// one for the document's language.
struct Texts {
  DocumentLanguage language;
  // English selects the first literal and the other language the second; both are read as UTF-8.
  QString operator()(const char* english, const char* chinese) const {
    return QString::fromUtf8(language == DocumentLanguage::English ? english : chinese);
  }
};

// Encodes a request record with the editor's codec and copies the bytes into a vector, the form
// that Shown, Hex and CheckByte read.
std::vector<uint8_t> Frame(const LCmd& record) {
  const Bytes frame = LCmd::Encode(record, 1);
  return {frame.begin(), frame.end()};
}

// A reply as the processor writes it: its own ID in byte 2, byte 3 zero.
std::vector<uint8_t> ReplyFrame(uint8_t code, std::vector<uint8_t> payload = {}) {
  // Sized once and filled in order, as the file bodies are: appending to a
  // vector built at exactly its size trips a false -Warray-bounds of GCC 12.
  const uint8_t head[] = {0x10, 0x02, kId, 0x00, static_cast<uint8_t>(payload.size() + 1), code};
  // Six head bytes, the payload, then DLE, ETX and the check byte: an empty payload gives a 9-byte
  // frame with LEN 1. LEN is the payload size plus one, cast to a byte, so it wraps above 254
  // payload bytes.
  std::vector<uint8_t> frame(sizeof head + payload.size() + 3);
  auto out = std::copy(std::begin(head), std::end(head), frame.begin());
  out = std::copy(payload.begin(), payload.end(), out);
  *out++ = 0x10;
  *out++ = 0x03;
  // The check byte is the XOR of every byte written before it, DLE and ETX included; out points at
  // the frame's last element here.
  uint8_t check = 0;
  for (auto b = frame.begin(); b != out; ++b) check ^= *b;
  *out = check;
  return frame;
}

// Long frames are drawn with their head and tail only.
QString Shown(const std::vector<uint8_t>& frame) {
  // Frames up to 16 bytes are shown whole. A longer one shows its first 8 bytes (the 6-byte header
  // and 2 payload bytes) and its last 3 (DLE, ETX, check), so a 20-byte frame shows bytes 0..7 and
  // 17..19.
  constexpr std::size_t kWhole = 16;
  if (frame.size() <= kWhole) return drawing::Hex(frame);
  return drawing::Hex({frame.begin(), frame.begin() + 8}) + " … " +
         drawing::Hex({frame.end() - 3, frame.end()});
}

// Two uppercase hex digits, zero-padded: 10 gives "0A", 255 gives "FF".
QString ByteHex(uint8_t b) { return QString("%1").arg(b, 2, 16, QChar('0')).toUpper(); }

// Offsets after the payload are written in terms of LEN because the payload's length varies. Brace
// indexes count boxes, not bytes: box 6 stands for the whole payload.
ByteRow RequestFrame(const Texts& t) {
  return {t("Request frame: editor to processor", "请求帧：编辑器发往处理器"),
          {{"10", "DLE", 1, Part::Header, "0"},
           {"02", "STX", 1, Part::Header, "1"},
           {"00", t("always 00", "固定 00"), 1, Part::Header, "2"},
           {"ID", t("device ID 1..254", "设备 ID 1..254"), 1, Part::Header, "3"},
           {"LEN", t("payload + 1", "数据字节数 + 1"), 1, Part::Header, "4"},
           {"CODE", t("code", "命令码"), 1, Part::Header, "5"},
           {t("payload", "数据"), t("LEN − 1 bytes (0..254)", "LEN − 1 个字节 (0..254)"), 3,
            Part::Payload, "6 …"},
           {"10", "DLE", 1, Part::Tail, "LEN+5"},
           {"03", "ETX", 1, Part::Tail, "LEN+6"},
           {"CHK", t("XOR of the bytes before", "之前所有字节的异或"), 1, Part::Check, "LEN+7"}},
          {{0, 5, t("header: 6 bytes", "帧头：6 字节")},
           {6, 6, t("payload", "数据")},
           {7, 9, t("tail: 3 bytes", "帧尾：3 字节")}},
          {t("A frame is LEN + 8 bytes long, 9 at least. Values of 16 bits go low byte first.",
             "一帧共 LEN + 8 个字节，至少 9 个。16 位数值低字节在前。"),
           t("No byte is escaped: 10 may stand anywhere, the end is found by LEN.",
             "不做字节转义：10 可出现在任何位置，帧尾由 LEN 确定。")}};
}

// Works the check byte out on a real HELLO frame. Every box but the last shows one byte and, below
// it, the running XOR up to and including that byte.
ByteRow CheckByte(const Texts& t) {
  const std::vector<uint8_t> frame = Frame(CM_MCS_CMD(kId, CMD_HELLO));
  ByteRow row{t("Check byte of HELLO (16) to device 1", "设备 1 的 HELLO (16) 帧的校验字节"), {}, {}, {}};
  uint8_t check = 0;
  // Stops before the final byte, the check byte itself, which is added after the loop in the Check
  // colour.
  for (std::size_t i = 0; i + 1 < frame.size(); ++i) {
    check ^= frame[i];
    // The first six bytes are coloured as header; every later byte before the check, payload bytes
    // included, is coloured as tail.
    const Part part = i < 6 ? Part::Header : Part::Tail;
    row.boxes.push_back({ByteHex(frame[i]), "→ " + ByteHex(check), 1, part, QString::number(i)});
  }
  row.boxes.push_back({ByteHex(frame.back()), t("check", "校验"), 1, Part::Check,
                       QString::number(frame.size() - 1)});
  // Spans boxes 0 to size − 2, which is every box except the check byte.
  row.braces.push_back({0, static_cast<int>(frame.size()) - 2,
                        t("running XOR, starting from 00", "从 00 开始逐字节异或")});
  row.notes = {t("Under each byte: the XOR of it and every byte before it; the last value is the check byte.",
                 "每个字节下方：该字节与之前所有字节的异或值；最后的值即校验字节。"),
               t("The whole frame: ", "完整帧：") + drawing::Hex(frame)};
  return row;
}

// Same box widths as RequestFrame, so the two pictures line up box for box; bytes 2 and 3 are the
// ones that differ in meaning.
ByteRow ReplyFrameLayout(const Texts& t) {
  return {t("Reply frame: processor to editor", "应答帧：处理器发往编辑器"),
          {{"10", "DLE", 1, Part::Header, "0"},
           {"02", "STX", 1, Part::Header, "1"},
           {"ID", t("its own ID", "应答设备 ID"), 1, Part::Header, "2"},
           {"--", t("unused", "未使用"), 1, Part::Header, "3"},
           {"LEN", t("payload + 1", "数据字节数 + 1"), 1, Part::Header, "4"},
           {"CODE", t("reply code", "应答码"), 1, Part::Header, "5"},
           {t("payload", "数据"), t("LEN − 1 bytes", "LEN − 1 个字节"), 3, Part::Payload, "6 …"},
           {"10", "DLE", 1, Part::Tail, "LEN+5"},
           {"03", "ETX", 1, Part::Tail, "LEN+6"},
           {"CHK", t("XOR of the bytes before", "之前所有字节的异或"), 1, Part::Check, "LEN+7"}},
          {{0, 5, t("header", "帧头")}, {7, 9, t("tail", "帧尾")}},
          {t("The device ID moves to byte 2. A reply from another ID is not taken.",
             "设备 ID 位于第 2 字节。来自其他 ID 的应答不被接受。")}};
}

// Each request arrow is followed by its reply before the next request. The levels reply payload is
// 3 bytes per channel plus one limiter byte, every byte FF, which LevelReply reads as silence.
Sequence Exchange(const Texts& t) {
  const QString editor = t("Editor (PC)", "编辑器 (PC)");
  const QString processor = t("Processor", "处理器");
  return {t("Request and reply", "请求与应答"),
          editor,
          processor,
          {Message{true, t("GAIN  Out 1 = 0.0 dB", "GAIN  输出 1 = 0.0 dB"),
                   Shown(Frame(CM_MCS_GAIN(kId, kFirstOutput, 280)))},
           Message{false, "ACK (1)", Shown(ReplyFrame(CMD_ACK))},
           Note{t("only now is the next request written", "收到应答后才发送下一个请求")},
           Message{true, "GET LEVELS (64)", Shown(Frame(CM_MCS_CMD(kId, CMD_GET_LEVELS)))},
           Message{false, t("LEVELS (64): 3 bytes a channel + limiter byte",
                            "LEVELS (64)：每通道 3 字节 + 限幅字节"),
                   Shown(ReplyFrame(CMD_GET_LEVELS,
                                    std::vector<uint8_t>(3 * model::kChannelCount + 1, 0xFF)))},
           Note{t("2 s with nothing to send", "2 秒内无请求")},
           Message{true, "KEEP ALIVE (18)", Shown(Frame(CM_MCS_CMD(kId, CMD_KEEP_ALIVE)))},
           Message{false, "ACK (1)", Shown(ReplyFrame(CMD_ACK))}}};
}

Sequence TimeOut(const Texts& t) {
  // Only the gain, frequency and Q indexes are set, with the same values as in PeqPayload; the
  // other band fields keep PeqBand's defaults.
  PeqBand band;
  band.gainIndex = 180;
  band.freqIndex = 170;
  band.qIndex = 16;
  // Encoded once and used for both the lost request and its re-send, so the two arrows carry
  // identical bytes.
  const QString frame = Shown(Frame(CM_MCS_PEQ(kId, kFirstOutput, 0, band, 0)));
  return {t("No reply: time-out and re-send", "无应答：超时与重发"),
          t("Editor (PC)", "编辑器 (PC)"),
          t("Processor", "处理器"),
          {Message{true, t("PEQ  Out 1, band 1", "PEQ  输出 1，第 1 段"), frame, true},
           Note{t("800 ms without a reply", "800 毫秒无应答")},
           Message{true, t("the same frame, written again", "同一帧再次发送"), frame},
           Message{false, "ACK (1)", Shown(ReplyFrame(CMD_ACK))},
           Note{t("2 re-sends unanswered: the link counts as lost",
                  "重发 2 次仍无应答：连接视为断开")}}};
}

// The identify reply carries the model's identify text as its payload. It is copied from the
// std::string without a terminating NUL.
Sequence Connecting(const Texts& t) {
  const std::string identify = model::kIdentifyText;
  std::vector<uint8_t> identifyBytes(identify.begin(), identify.end());
  // Messages from GET LOCK STATUS onwards have empty bytes, so their arrows carry no hex. The last
  // note's page range is filled from kStateLastPage.
  return {t("Connecting and reading the processor", "连接并读取处理器"),
          t("Editor (PC)", "编辑器 (PC)"),
          t("Processor", "处理器"),
          {Message{true, "HELLO (16)", Shown(Frame(CM_MCS_CMD(kId, CMD_HELLO)))},
           Message{false, "HELLO (16)", Shown(ReplyFrame(CMD_HELLO))},
           Message{true, "IDENTIFY (19)", Shown(Frame(CM_MCS_CMD(kId, CMD_IDENTIFY)))},
           Message{false, QString("IDENTIFY (19): \"%1\"").arg(QString::fromStdString(identify)),
                   Shown(ReplyFrame(CMD_IDENTIFY, identifyBytes))},
           Message{true, "GET LOCK STATUS (44)", {}},
           Message{false, t("LOCK STATUS (44): byte 5 ≠ 0 = locked", "LOCK STATUS (44)：第 5 字节非 0 = 已锁定"), {}},
           Message{true, "GET PRESET FLAGS (34)", {}},
           Message{false, t("PRESET FLAGS (34): 30 bytes, FF = used", "PRESET FLAGS (34)：30 字节，FF = 已存"), {}},
           Message{true, "GET CURRENT PRESET (20)", {}},
           Message{false, t("CURRENT PRESET (20): 0 = F00, 1..30 = U01..U30",
                            "CURRENT PRESET (20)：0 = F00，1..30 = U01..U30"), {}},
           Note{t("GET PRESET NAME (41) for slots 0 … 29: 30 exchanges",
                  "GET PRESET NAME (41)，槽位 0 … 29：共 30 次")},
           Note{t("READ PROGRAM PAGE (39), pages 0 … %1: replies with code 36",
                  "READ PROGRAM PAGE (39)，第 0 … %1 页：应答码为 36")
                    .arg(model::kStateLastPage)}}};
}

// One box per page, numbered 0 to kStateLastPage. The offset above each box is 50 times the page
// number, so page 3 starts at 150. Odd pages use the Payload colour and even pages Plain, so
// neighbouring pages stay apart.
ByteRow ProgramPages(const Texts& t) {
  constexpr int kPages = model::kStateLastPage + 1;
  constexpr int kProgramBytes = static_cast<int>(model::kImageSize) - 2;
  ByteRow row{t("The program in pages of 50 bytes", "程序按每页 50 字节分页"), {}, {}, {}};
  for (int page = 0; page < kPages; ++page)
    row.boxes.push_back({QString::number(page), {}, 1,
                         page % 2 ? Part::Payload : Part::Plain, QString::number(50 * page)});
  row.braces.push_back({0, kPages - 1,
                        t("%1 bytes of program, %2 pages", "程序共 %1 字节，%2 页")
                            .arg(kProgramBytes)
                            .arg(kPages)});
  row.notes = {t("Above each page: the program byte it starts at.", "每页上方：该页起始的程序字节位置。"),
               t("Request READ PROGRAM PAGE (39) with the page number;",
                 "请求 READ PROGRAM PAGE (39)，数据为页号；"),
               t("reply code 36: byte 0 the page number, then up to 50 program bytes.",
                 "应答码 36：第 0 字节为页号，其后最多 50 个程序字节。")};
  return row;
}

// Encodes a real PEQ record and draws its payload byte by byte under fixed captions.
ByteRow PeqPayload(const Texts& t) {
  PeqBand band;
  band.gainIndex = 180;  // +6.0 dB
  band.freqIndex = 170;  // 1 kHz
  band.qIndex = 16;      // Q 1.0
  band.peqType = 0;      // peak
  const Bytes payload = CM_MCS_PEQ(kId, kFirstOutput, 0, band, 0).GetPayload();
  const QString captions[] = {t("channel (Out 1)", "通道 (输出 1)"),
                              t("band 0..6", "段 0..6"),
                              t("gain low", "增益低字节"),
                              t("gain high", "增益高字节"),
                              t("frequency low", "频率低字节"),
                              t("frequency high", "频率高字节"),
                              t("Q index", "Q 序号"),
                              t("type: peak", "类型：峰值"),
                              t("bypass", "旁通")};
  ByteRow row{t("PEQ payload (51): Out 1, band 1, 1 kHz, +6.0 dB, Q 1.0",
                "PEQ 数据 (51)：输出 1，第 1 段，1 kHz，+6.0 dB，Q 1.0"),
              {}, {}, {}};
  // At most nine boxes, one per caption: payload bytes beyond the captions are left out, and a
  // shorter payload leaves the last captions unused.
  for (std::size_t i = 0; i < payload.size() && i < std::size(captions); ++i)
    row.boxes.push_back({ByteHex(payload[i]), captions[i], 1, Part::Payload, QString::number(i)});
  // The braces mark boxes 2–3 and 4–5 as the gain and frequency words, low byte first. Their texts
  // are fixed and are not read back from the payload.
  row.braces = {{2, 3, t("180 = 120 + 60: +6.0 dB", "180 = 120 + 60：+6.0 dB")},
                {4, 5, t("170 = 1 kHz", "170 = 1 kHz")}};
  // The record is encoded again because Shown needs the whole frame, not only the payload.
  row.notes = {t("Frame: ", "完整帧：") + Shown(Frame(CM_MCS_PEQ(kId, kFirstOutput, 0, band, 0)))};
  return row;
}

// Written by hand from the model's channel counts. Channel c takes bytes 3c to 3c+2, and the
// limiter byte follows the last channel at 3·kChannelCount.
ByteRow LevelReply(const Texts& t) {
  constexpr int kLast = model::kChannelCount - 1;
  const QString lastName = t("Out %1", "输出 %1").arg(model::kOutputCount);
  // The last brace spans boxes 7–9, skipping the two-cell ellipsis box 6 that stands for the
  // channels between In B and the last one.
  ByteRow row{t("Level reply payload (64)", "电平应答数据 (64)"),
              {{"b0", {}, 1, Part::Payload, "0"},
               {"b1", {}, 1, Part::Payload, "1"},
               {"b2", {}, 1, Part::Payload, "2"},
               {"b0", {}, 1, Part::Plain, "3"},
               {"b1", {}, 1, Part::Plain, "4"},
               {"b2", {}, 1, Part::Plain, "5"},
               {"…", {}, 2, Part::Plain, {}},
               {"b0", {}, 1, Part::Payload, QString::number(3 * kLast)},
               {"b1", {}, 1, Part::Payload, QString::number(3 * kLast + 1)},
               {"b2", {}, 1, Part::Payload, QString::number(3 * kLast + 2)},
               {"LIM", t("bit j: output j+1 limits", "位 j：输出 j+1 限幅"), 2, Part::Check,
                QString::number(3 * model::kChannelCount)}},
              {{0, 2, t("In A", "输入 A")}, {3, 5, t("In B", "输入 B")}, {7, 9, lastName}},
              {t("raw = b1·2^24 + b0·2^16 + b2·2^8; FF FF FF = silence (raw 0)",
                 "raw = b1·2^24 + b0·2^16 + b2·2^8；FF FF FF 表示无信号 (raw 0)"),
               t("level in dB = 20·log10((raw + 0.000001) · 2^-27)",
                 "电平 (dB) = 20·log10((raw + 0.000001) · 2^-27)")}};
  return row;
}

// The name is sent first, then STORE PRESET with slot 7, which the title calls U07, then a
// keep-alive; each request is drawn with its ACK before the next.
Sequence StorePreset(const Texts& t) {
  return {t("Storing the program as preset U07", "将当前程序存为预设 U07"),
          t("Editor (PC)", "编辑器 (PC)"),
          t("Processor", "处理器"),
          {Message{true, t("PRESET NAME (38): \"Live\" + 10 blanks", "PRESET NAME (38)：\"Live\" + 10 个空格"),
                   Shown(Frame(CM_MCS_PRESETNAME(kId, "Live")))},
           Message{false, "ACK (1)", Shown(ReplyFrame(CMD_ACK))},
           Message{true, "STORE PRESET (33): 7", Shown(Frame(CM_MCS_CMD(kId, CMD_STORE_PRESET, 7)))},
           Message{false, "ACK (1)", Shown(ReplyFrame(CMD_ACK))},
           Message{true, "KEEP ALIVE (18)", Shown(Frame(CM_MCS_CMD(kId, CMD_KEEP_ALIVE)))},
           Message{false, "ACK (1)", Shown(ReplyFrame(CMD_ACK))}}};
}

}  // namespace

// Builds the requested picture in the chosen language and draws it; each enum value has its own
// case.
QImage DrawProtocolDrawing(ProtocolDrawing which, DocumentLanguage language) {
  const Texts t{language};
  switch (which) {
    case ProtocolDrawing::RequestFrame: return drawing::Draw(RequestFrame(t));
    case ProtocolDrawing::CheckByte: return drawing::Draw(CheckByte(t));
    case ProtocolDrawing::ReplyFrame: return drawing::Draw(ReplyFrameLayout(t));
    case ProtocolDrawing::Exchange: return drawing::Draw(Exchange(t));
    case ProtocolDrawing::TimeOut: return drawing::Draw(TimeOut(t));
    case ProtocolDrawing::Connecting: return drawing::Draw(Connecting(t));
    case ProtocolDrawing::ProgramPages: return drawing::Draw(ProgramPages(t));
    case ProtocolDrawing::PeqPayload: return drawing::Draw(PeqPayload(t));
    case ProtocolDrawing::LevelReply: return drawing::Draw(LevelReply(t));
    case ProtocolDrawing::StorePreset: return drawing::Draw(StorePreset(t));
  }
  // Reached only for a value outside the enum, which yields a null image.
  return {};
}
