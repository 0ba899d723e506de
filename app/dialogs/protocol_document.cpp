/*
 * Builds the protocol manual as an ordered list of blocks, each either rich text or a picture tag
 * to be drawn elsewhere. Texts picks the English or Chinese half of each string pair, so every
 * prose call passes both languages side by side. Heading, Para and Table wrap text in HTML,
 * CommandTable turns the kCommands rows into a table, and Channels describes the channel numbering
 * from the model's counts. ProtocolDocument appends text and pictures in reading order and returns
 * the blocks in that order.
 */
#include "app/dialogs/protocol_document.h"

#include <QStringList>

#include "device/command_codes.h"
#include "model_config.h"

namespace {

using D = ProtocolDrawing;

// Carries the chosen language so that one object can be handed to every helper. Each call gives
// both texts, and only the chosen one is converted from UTF-8.
struct Texts {
  DocumentLanguage language;
  QString operator()(const char* english, const char* chinese) const {
    // Both pointers are string literals, so the chosen one lives as long as the program; the other
    // is never read.
    return QString::fromUtf8(language == DocumentLanguage::English ? english : chinese);
  }
};

// One line of the command table: the code, its wire name, and the request and reply descriptions
// in both languages as UTF-8 literals.
struct CommandRow {
  CommandCode code;
  const char* name;
  const char* requestEn;
  const char* requestZh;
  const char* replyEn;
  const char* replyZh;
};

// Every command the editor sends or takes, by code.
constexpr CommandRow kCommands[] = {
    {CMD_ACK, "ACK", "(reply only)", "（仅应答）", "plain acknowledgement", "确认"},
    {CMD_MCU_RESET, "MCU_RESET", "none", "无", "none awaited (ends a unit download)", "不等待（整机下载结束）"},
    {CMD_SYNC, "SYNC", "none", "无", "15", "15"},
    {CMD_HELLO, "HELLO", "none", "无", "16", "16"},
    {CMD_DISCONNECT, "DISCONNECT", "none", "无", "none awaited", "不等待"},
    {CMD_KEEP_ALIVE, "KEEP_ALIVE", "none", "无", "ACK", "ACK"},
    {CMD_IDENTIFY, "IDENTIFY", "none", "无", "19: model and version text", "19：型号与版本文字"},
    {CMD_GET_CURRENT_PRESET, "GET_CURRENT_PRESET", "none", "无",
     "20: byte 0 = preset (0 F00, 1..30 U01..U30)", "20：第 0 字节 = 预设 (0 F00，1..30 U01..U30)"},
    {CMD_READ_EEPROM, "READ_EEPROM", "address (2), count", "地址 (2)，字节数",
     "25: the bytes read", "25：读出的字节"},
    {CMD_WRITE_EEPROM, "WRITE_EEPROM", "address (2), count, bytes", "地址 (2)，字节数，数据", "ACK",
     "ACK"},
    {CMD_RECALL_PRESET, "RECALL_PRESET", "preset 0..30", "预设 0..30", "ACK", "ACK"},
    {CMD_STORE_PRESET, "STORE_PRESET", "preset 1..30", "预设 1..30", "ACK", "ACK"},
    {CMD_GET_PRESET_FLAGS, "GET_PRESET_FLAGS", "none", "无", "34: 30 bytes, FF = slot used",
     "34：30 字节，FF = 已存"},
    {CMD_DOWNLOAD_START, "DOWNLOAD_START", "none", "无", "ACK", "ACK"},
    {CMD_SELECT_PRESET, "SELECT_PRESET", "preset 1..30", "预设 1..30", "ACK", "ACK"},
    {CMD_DOWNLOAD, "DOWNLOAD", "page, preset 0..29, data", "页号，预设 0..29，数据",
     "37: byte 0 = page taken", "37：第 0 字节 = 收到的页号"},
    {CMD_PRESETNAME, "PRESETNAME", "14 characters, blank-padded", "14 个字符，空格补齐", "ACK",
     "ACK"},
    {CMD_READ_PROGRAM_PAGE, "READ_PROGRAM_PAGE", "page", "页号",
     "36: page, up to 50 program bytes", "36：页号，最多 50 个程序字节"},
    {CMD_READ_PRESET_PAGE, "READ_PRESET_PAGE", "page", "页号",
     "40: page, up to 50 bytes of the selected preset", "40：页号，最多 50 个所选预设字节"},
    {CMD_GET_PRESET_NAME, "GET_PRESET_NAME", "slot 0..29", "槽位 0..29",
     "41: slot, 14 name characters", "41：槽位，14 个名称字符"},
    {CMD_COPY_CHANNEL, "COPY_CHANNEL", "from ch, to ch", "源通道，目标通道", "ACK", "ACK"},
    {CMD_GET_LOCK_STATUS, "GET_LOCK_STATUS", "none", "无", "44: byte 5 ≠ 0 = locked",
     "44：第 5 字节非 0 = 已锁定"},
    {CMD_PASS_SUBMIT, "PASS_SUBMIT", "0, 4 characters", "0，4 个字符",
     "45: 0, verdict (1 right, 0 wrong)", "45：0，结果 (1 正确，0 错误)"},
    {CMD_SET_LOCK, "SET_LOCK", "4 characters", "4 个字符", "none awaited", "不等待"},
    {CMD_COMP, "COMP", "ch, ratio, knee, attack (2), release (2), threshold (2)",
     "通道，压缩比，拐点，启动 (2)，释放 (2)，阈值 (2)", "ACK", "ACK"},
    {CMD_LOW_PASS, "LOW_PASS", "ch, frequency (2), type", "通道，频率 (2)，类型", "ACK", "ACK"},
    {CMD_HIGH_PASS, "HIGH_PASS", "ch, frequency (2), type", "通道，频率 (2)，类型", "ACK", "ACK"},
    {CMD_PEQ, "PEQ", "ch, band, gain (2), frequency (2), Q, type, bypass",
     "通道，段，增益 (2)，频率 (2)，Q，类型，旁通", "ACK", "ACK"},
    {CMD_GAIN, "GAIN", "ch, gain (2)", "通道，增益 (2)", "ACK", "ACK"},
    {CMD_MUTE, "MUTE", "ch, 1 muted / 0", "通道，1 静音 / 0", "ACK", "ACK"},
    {CMD_POLARITY, "POLARITY", "ch, 1 inverted / 0", "通道，1 反相 / 0", "ACK", "ACK"},
    {CMD_DELAY, "DELAY", "ch, delay (2)", "通道，延时 (2)", "ACK", "ACK"},
    {CMD_WORK_MODE, "WORK_MODE", "source 0..3, sine 0..30", "信号源 0..3，正弦 0..30", "ACK", "ACK"},
    {CMD_MATRIX, "MATRIX", "output ch, input mask", "输出通道，输入掩码", "ACK", "ACK"},
    {CMD_LINK, "LINK", "ch, link mask", "通道，联动掩码", "ACK", "ACK"},
    {CMD_EQ_BYPASS, "EQ_BYPASS", "ch, 1 bypassed / 0", "通道，1 旁通 / 0", "ACK", "ACK"},
    {CMD_CHANNEL_NAME, "CHANNEL_NAME", "ch, 8 bytes, NUL-padded", "通道，8 字节，NUL 补齐", "ACK",
     "ACK"},
    {CMD_GATE, "GATE", "ch, attack (2), release (2), hold (2), threshold (2)",
     "通道，启动 (2)，释放 (2)，保持 (2)，阈值 (2)", "ACK", "ACK"},
    {CMD_GET_LEVELS, "GET_LEVELS", "none", "无", "64: 3 bytes a channel, limiter byte",
     "64：每通道 3 字节，限幅字节"},
};

// The header row comes first, then one row per kCommands entry in array order. Cell contents are
// inserted without escaping, so they must already be valid HTML.
QString CommandTable(const Texts& t) {
  QString html = "<table border='1' cellspacing='0' cellpadding='3' width='100%'>";
  // The header labels go through Texts, so only the column titles and the payload and reply cells
  // change with the language; codes and names are the same in both.
  html += "<tr style='background:#dde3ec'><th>" + t("Code", "命令码") + "</th><th>" +
          t("Name", "名称") + "</th><th>" + t("Request payload", "请求数据") + "</th><th>" +
          t("Reply", "应答") + "</th></tr>";
  for (const CommandRow& row : kCommands) {
    const bool english = t.language == DocumentLanguage::English;
    // The code appears twice, in decimal and then as two upper-case hex digits with an h: code 64
    // gives "64 (40h)" and code 1 gives "1 (01h)". Names are read as Latin-1 and descriptions as
    // UTF-8 so the Chinese survives.
    html += QString("<tr><td align='right'>%1&nbsp;<tt>(%2h)</tt></td><td><tt>%3</tt></td><td>%4</td><td>%5</td></tr>")
                .arg(row.code)
                .arg(QString("%1").arg(row.code, 2, 16, QChar('0')).toUpper())
                .arg(QString::fromLatin1(row.name))
                .arg(QString::fromUtf8(english ? row.requestEn : row.requestZh))
                .arg(QString::fromUtf8(english ? row.replyEn : row.replyZh));
  }
  return html + "</table>";
}

// Heading and Para wrap text without escaping it, so callers may pass markup but must escape any
// literal < or &.
QString Heading(const QString& text) { return "<h3 style='color:#1e4f8a'>" + text + "</h3>"; }
QString Para(const QString& text) { return "<p>" + text + "</p>"; }

// A two-column key/value table whose keys sit in a shaded cell a third of the width wide. Keys and
// values are HTML fragments already in the chosen language.
QString Table(const std::vector<std::pair<QString, QString>>& rows) {
  QString html = "<table border='1' cellspacing='0' cellpadding='3' width='100%'>";
  for (const auto& [key, value] : rows)
    html += "<tr><td width='34%' style='background:#f0f2f5'>" + key + "</td><td>" + value + "</td></tr>";
  return html + "</table>";
}

// Inputs start at 0 and are lettered from A; outputs follow them and are numbered from 1. With 2
// inputs, 6 channels and 4 outputs, the English would read "0..1 inputs A..B, 2..5 outputs 1..4".
// The last channel number comes from kChannelCount, and the output count from kOutputCount.
QString Channels(const Texts& t) {
  const int lastInput = model::kInputCount - 1;
  return t("%1..%2 inputs A..%3, %4..%5 outputs 1..%6", "%1..%2 为输入 A..%3，%4..%5 为输出 1..%6")
      .arg(0)
      .arg(lastInput)
      .arg(QChar('A' + lastInput))
      .arg(model::kInputCount)
      .arg(model::kChannelCount - 1)
      .arg(model::kOutputCount);
}

}  // namespace

// The text lambda stores HTML with no picture, and picture stores an empty text with a drawing
// tag, so each block holds one or the other. Consecutive HTML pieces are joined into a single text
// call up to each picture.
std::vector<DocumentBlock> ProtocolDocument(DocumentLanguage language) {
  const Texts t{language};
  // The model word is read as Latin-1, so only text in that range comes through intact.
  const QString modelWord = QString::fromLatin1(model::kModelWord);
  std::vector<DocumentBlock> blocks;
  auto text = [&](const QString& html) { blocks.push_back({html, std::nullopt}); };
  auto picture = [&](D which) { blocks.push_back({{}, which}); };

  // arg runs after Texts has picked a language, so both templates must carry the same %1; here it
  // receives the model word.
  text("<h2>" + t("RS-232 control protocol of the %1 processor", "%1 处理器 RS-232 控制协议").arg(modelWord) +
       "</h2>" +
       Para(t("A controller (a PC, a touch panel, a show controller) sets every parameter of the "
              "processor, reads its program and its presets and watches its levels by exchanging "
              "frames with it. The same frames travel over the RS-232 port, over USB and over "
              "Ethernet (TCP port 9761).",
              "控制设备（电脑、触摸屏、中控等）通过与处理器交换数据帧来设置所有参数、读取程序与预设、"
              "监视电平。同样的数据帧可经 RS-232 串口、USB 或以太网（TCP 端口 9761）传输。")) +
       Heading(t("1. Line settings", "1. 串口设置")) +
       Table({{t("Baud rate", "波特率"), "115200"},
              {t("Data bits", "数据位"), "8"},
              {t("Parity", "校验位"), t("none", "无")},
              {t("Stop bits", "停止位"), "1"},
              {t("Flow control", "流控制"), t("none", "无")}}) +
       Heading(t("2. Frames", "2. 数据帧")) +
       Para(t("Every request and every reply is one frame. Bytes are written here in hexadecimal.",
              "每个请求和每个应答都是一帧。本文中的字节均以十六进制表示。")));
  // Each picture sits between the paragraph that introduces it and the one that follows; moving a
  // call moves the picture in the document.
  picture(D::RequestFrame);
  text(Para(t("The device ID (1..254) names the processor addressed; the editor starts with 1 and "
              "takes only replies that carry the ID it uses. The check byte is the XOR of every "
              "byte before it:",
              "设备 ID (1..254) 指定所访问的处理器；编辑器初始使用 1，并且只接受带有所用 ID 的应答。"
              "校验字节为其之前所有字节的异或：")));
  picture(D::CheckByte);
  text(Para(t("A reply has the same shape; the processor puts its own ID into byte 2:",
              "应答帧格式相同，处理器将自身 ID 放在第 2 字节：")));
  picture(D::ReplyFrame);
  text(Heading(t("3. Request and reply", "3. 请求与应答")) +
       Para(t("Each request is answered by exactly one reply. Write the next request only after the "
              "reply to the previous one has arrived. Parameter commands are answered by ACK (1). "
              "When nothing has been sent for 2 seconds the editor sends KEEP_ALIVE (18) to keep the "
              "link open.",
              "每个请求只对应一个应答。必须在收到上一个请求的应答后才能发送下一个请求。"
              "参数命令以 ACK (1) 应答。2 秒内无任何发送时，编辑器发送 KEEP_ALIVE (18) 以保持连接。")));
  picture(D::Exchange);
  text(Para(t("A request without a reply within 800 ms is written again, at most twice; when those "
              "stay unanswered too, the link is taken as lost.",
              "800 毫秒内未收到应答的请求会被再次发送，最多两次；若仍无应答，则认为连接已断开。")));
  picture(D::TimeOut);
  // The quoted IDENTIFY text is taken from model::kIdentifyText rather than written into either
  // language's template, so it follows the model configuration.
  text(Heading(t("4. Connecting", "4. 建立连接")) +
       Para(t("HELLO opens the session. IDENTIFY must answer with the text \"%1\"; any other "
              "text means another model or version. Then the editor reads the lock state, the "
              "preset list, the current preset, the 30 preset names and the program.",
              "HELLO 开始会话。IDENTIFY 必须应答文字 \"%1\"，其他文字表示型号或版本不符。"
              "之后编辑器读取锁定状态、预设列表、当前预设、30 个预设名称以及程序。")
                .arg(QString::fromLatin1(model::kIdentifyText))));
  picture(D::Connecting);
  text(Heading(t("5. Reading the program", "5. 读取程序")) +
       Para(t("The program is the processor's whole parameter image without its first two bytes. "
              "It is read page by page:",
              "程序即处理器的完整参数映像（不含前两个字节），按页读取：")));
  picture(D::ProgramPages);
  // Channels is built in the same language and becomes this paragraph's %1. The command table and
  // the value table follow in the same block, ahead of the PEQ example picture.
  text(Heading(t("6. Command table", "6. 命令表")) +
       Para(t("Codes in decimal and hexadecimal. Values written (2) take two bytes, low byte first. "
              "\"ch\" is the channel number: %1.",
              "命令码以十进制和十六进制表示。标有 (2) 的数值占两个字节，低字节在前。"
              "\"通道\" 为通道编号：%1。")
                .arg(Channels(t))) +
       CommandTable(t) +
       Heading(t("7. Parameter values", "7. 参数数值")) +
       Table({{t("Frequency", "频率"),
               t("0..300 on a 1/30-octave grid, 170 = 1 kHz (19.7 Hz .. 20.16 kHz)",
                 "0..300，1/30 倍频程间隔，170 = 1 kHz (19.7 Hz .. 20.16 kHz)")},
              {t("PEQ gain", "PEQ 增益"), t("0..240 in 0.1 dB, 120 = 0 dB", "0..240，步进 0.1 dB，120 = 0 dB")},
              {"Q", t("0..100 into a table from 0.4 to 128", "0..100，对应 0.4 至 128 的表")},
              {t("PEQ type", "PEQ 类型"),
               t("0 peak, 1 low shelf, 2 high shelf, 3 low pass, 4 high pass, 5 allpass 1, 6 allpass 2",
                 "0 峰值，1 低架，2 高架，3 低通，4 高通，5 全通 1，6 全通 2")},
              {t("Crossover type", "分频类型"),
               t("0 bypass, 1..20 Butterworth, Bessel and Linkwitz-Riley slopes",
                 "0 旁通，1..20 为巴特沃斯、贝塞尔与林克维茨-瑞利斜率")},
              {t("Channel gain", "通道增益"),
               t("0..400: −60 dB .. +12 dB, 0.5 dB steps below −20 dB, 0.1 dB above",
                 "0..400：−60 dB .. +12 dB，−20 dB 以下步进 0.5 dB，以上步进 0.1 dB")},
              {t("Delay", "延时"),
               t("inputs 1/96 ms steps (0..65280), outputs 1/48 ms steps (0..32640)",
                 "输入步进 1/96 毫秒 (0..65280)，输出步进 1/48 毫秒 (0..32640)")},
              {t("Thresholds", "阈值"), t("half dB, 180 = 0 dB", "0.5 dB 步进，180 = 0 dB")},
              {t("Attack, hold, release", "启动、保持、释放"), t("milliseconds − 1", "毫秒数 − 1")},
              {t("Compressor ratio", "压缩比"), t("0..15: 1.0 .. 20.0, 15 = limit", "0..15：1.0 .. 20.0，15 = 限幅")},
              {t("Test signal", "测试信号"),
               t("source 0 analog, 1 pink noise, 2 white noise, 3 sine; sine 0..30 = 20 Hz .. 20 kHz",
                 "信号源 0 模拟，1 粉红噪声，2 白噪声，3 正弦；正弦 0..30 = 20 Hz .. 20 kHz")}}) +
       Para(t("One record, byte by byte:", "一条命令的逐字节示例：")));
  // The PEQ example closes section 7, right after its "One record" paragraph and before the
  // level-meter heading.
  picture(D::PeqPayload);
  text(Heading(t("8. Level meters", "8. 电平表")) +
       Para(t("GET_LEVELS (64) returns the level of every channel and the limiter state of every "
              "output; the editor asks for it every 300 ms.",
              "GET_LEVELS (64) 返回每个通道的电平和每个输出的限幅状态；编辑器每 300 毫秒查询一次。")));
  picture(D::LevelReply);
  text(Heading(t("9. Presets", "9. 预设")) +
       Para(t("Storing names the program first, then stores it into the slot. Recalling sends "
              "RECALL_PRESET (32) with the preset number; after its ACK the program is read again.",
              "存储时先发送程序名称，再存入槽位。调用时发送 RECALL_PRESET (32) 及预设号；"
              "收到 ACK 后重新读取程序。")));
  picture(D::StorePreset);
  // The last block is the store-preset picture, not text.
  return blocks;
}
