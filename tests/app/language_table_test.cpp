/*
 * Checks LanguageTable's lookups against fixed expected texts. Each key in kEnglish must give its
 * exact English text and some Chinese text of its own, and a few Chinese rows must match exactly.
 * When no language is passed, the table's current language picks the list; it starts as English
 * and changes with SetLanguage. LookupLanguageText is also tested alone on a small list of lines.
 * There a key's text is the line after its first match, and an unmatched key gives the first line.
 */
#include "app/language_table.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QString>

namespace {

// What any unknown key yields in either language: the first line of the table's lists, as the rule
// tested at the end gives for no match.
const QString kMissingKeyText = QStringLiteral("//---------------------- Menu ------------------------");

// Both strings are UTF-8 literals and are turned into QString with fromUtf8 at each comparison, so
// non-ASCII texts such as the language names compare correctly.
struct TextRow {
  const char* key;
  const char* text;  // UTF-8
};

// Every key the program looks up, with its English text exactly as shown.
const TextRow kEnglish[] = {
    {"SID_FILE", "File"},
    {"SID_OPEN", "Open"},
    {"SID_SAVE", "Save"},
    {"SID_UPLOAD", "Upload"},
    {"SID_DOWNLOAD", "Download"},
    {"SID_RETRUN_FACTORY", "Factory Default"},
    {"SID_EXIT", "Exit"},
    {"SID_SET", "Set"},
    {"SID_BLOCK", "Diagram"},
    {"SID_DISCONNECT", "Disconnect"},
    {"SID_CONNECT", "Connect"},
    {"SID_CONNECT_HELP", "Connect Help"},
    {"SID_LOCK", "Lock"},
    {"SID_LOCK_SETUP", "Lock"},
    {"SID_SETTING", "Setting"},
    {"SID_INPUT_ID", " Input ID Number"},
    {"SID_SET_ID", "Setting ID"},
    {"SID_ID_NUMBER_ERROR", "ID Setting Error"},
    {"SID_SET_NETWORK", "Setting IP"},
    {"SID_MANU_NETWORK", "Manual Setting"},
    {"SID_AUTO_NETWORK", "Auto Setting"},
    {"SID_IP_ADDRESS", " Input IP Address"},
    {"SID_NUMBER", "Number :"},
    {"SID_CH_NAME_LIST", "Channel Name"},
    {"SID_TEST_TONE", "Test Tone"},
    {"SID_TEST_TITLE", "Input Signal Select"},
    {"SID_ANALOG_IN", "Analog Input"},
    {"SID_PINK_IN", "Pink Noise"},
    {"SID_WHITE_IN", "White Noise"},
    {"SID_SINE_IN", "Sine Wave"},
    {"SID_LINK", "Link"},
    {"SID_LINK_TITLE", "Link Selection"},
    {"SID_COPY", "Copy"},
    {"SID_COPY_TITLE", "Channel Copy"},
    {"SID_LANGUAGE", "语言"},
    {"SID_CHINESE_SIMPLIFIED", "中文"},
    {"SID_CHINESE_TRODITIONAL", "Troditional Chinese"},
    {"SID_ENGLISH", "English"},
    {"SID_HELP", "Help"},
    {"SID_RS232_CODE", "RS232 Code Table"},
    {"SID_ABOUT", "About"},
    {"SID_ONLINE", "Online"},
    {"SID_OFFLINE", "Offline"},
    {"SID_PRESET", "Preset :"},
    {"SID_PST_NAME", "Name"},
    {"SID_PST_NUM", "Number"},
    {"SID_BT_STORE", "Store"},
    {"SID_BT_RECALL", "Recall"},
    {"SID_CH_NAME", "Channel Name"},
    {"SID_PARAM_KEY", "Frequency  ( ← / → )      Q(＋/－)     Gain (  ↑ / ↓  )"},
    {"SID_PHASE_ON", "Inverse"},
    {"SID_PHASE_OFF", "Normal"},
    {"SID_EQ_BAND", "PEQ Band"},
    {"SID_EQ_FREQ", "Frequency"},
    {"SID_EQ_BW", "Q"},
    {"SID_EQ_GAIN", "Gain"},
    {"SID_EQ_TYPE", "Type"},
    {"SID_EQ_BYPASS", "Bypass"},
    {"SID_HPF", "HighPass"},
    {"SID_HLP_FREQ", "Frequency"},
    {"SID_HLP_SLOP", "Slope"},
    {"SID_LPF", "LowPass"},
    {"SID_SHOW_ALL_EQ", "SHOW ALL EQ"},
    {"SID_MUTE", "Mute"},
    {"SID_RESET_EQ", "EQ Reset"},
    {"SID_BYPASS_EQ", "EQ Bypass"},
    {"SID_UNIT_MS", "ms"},
    {"SID_UNIT_M", "m"},
    {"SID_UNIT_FT", "ft"},
    {"SID_OUT_DELAY", "Output Delay"},
    {"SID_BD_MATRIX", "MATRIX"},
    {"SID_BD_GAIN", "GAIN"},
    {"SID_BD_GATE", "GATE"},
    {"SID_BD_HPF", "HP"},
    {"SID_BD_LPF", "LP"},
    {"SID_BD_PEQ", "PEQ"},
    {"SID_BD_PHASE", "PHASE"},
    {"SID_BD_XOVER", "XOVER"},
    {"SID_BD_COMP", "COMP"},
    {"SID_BD_DELAY", "DELAY"},
    {"SID_BD_MUTE", "MUTE"},
    {"SID_IN_PEQ", "Parametric EQ & Highpass/Lowpass Filter"},
    {"SID_OUT_PEQ", "Parametric EQ & Crossover"},
    {"SID_GATE", "Noise Gate"},
    {"SID_COMP", "Compressor"},
    {"SID_COMP_THRESHOLD", "Threshold"},
    {"SID_COMP_ATTACK", "Attack"},
    {"SID_COMP_RELEASE", "Release"},
    {"SID_COMP_RATIO", "Ratio"},
    {"SID_COMP_KNEE", "Knee"},
    {"SID_COMP_HOLD", "Hold"},
    {"SID_EQ_TYPE0", "Peak"},
    {"SID_EQ_TYPE1", "Low Shelf"},
    {"SID_EQ_TYPE2", "High Shelf"},
    {"SID_EQ_TYPE3", "Low Pass"},
    {"SID_EQ_TYPE4", "High Pass"},
    {"SID_EQ_TYPE5", "Allpass1"},
    {"SID_EQ_TYPE6", "Allpass2"},
    {"SID_PROCESS", "Process"},
    {"SID_UPLOAD_PRESET", "Upload preset now , please wait..."},
    {"SID_DOWNLOAD_PRESET", "Download preset now , please wait..."},
    {"SID_STORE_PRESET", "Store preset now , please wait..."},
    {"SID_LOAD_PRESET", "Load preset now , please wait..."},
    {"SID_UPLOAD_PARAMETER", "Upload parameters now , please wait..."},
    {"SID_IP_SCAN", "IP Scan"},
    {"SID_START_SCAN", "Scaning"},
    {"SID_DEMO", "Demo"},
    {"SID_SCAN_NET", "Scan Ethernet"},
    {"SID_SCAN_USB", "Scan USB"},
    {"SID_SCAN", "Scaning"},
    {"SID_NO_DEVICE", "No Device found."},
    {"SID_LINK_BROKEN", "Link Broken"},
    {"SID_EXIT_QUIT", "Are you sure to quit ?"},
    {"SID_EXIT_OK", "OK"},
    {"SID_EXIT_CANCEL", "Cancel"},
    {"SID_PEQRST", "Information"},
    {"SID_PEQRST_RESET", "Are you sure to RESET EQ ?"},
    {"SID_PEQRST_OK", "OK"},
    {"SID_PEQRST_CANCEL", "Cancel"},
    {"SID_NAME", "    Name"},
    {"SID_RECALL_PRESET", "Recall Preset"},
    {"SID_SAVE_PRESET", "Store Preset"},
    {"SID_CANCEL", "Cancel"},
    {"SID_LOCK_TITLE", "Lock Setting"},
    {"SID_LOCK_PASSWORD", "Lock Password"},
    {"SID_UNLOCK_TITLE", "UnLock Setting"},
    {"SID_UNLOCK_PASSWORD", "UnLock Password"},
    {"SID_INFO_TITLE", "Information"},
    {"SID_INFO_CON_FIRST", "You Must Connect First !!"},
    {"SID_INFO_NO_SAVE_EXIST", "No Saving Preset Exist !!"},
    {"SID_INFO_ERROR_FILE", "Open File Error !!"},
    {"SID_INFO_ERROR_UNIT", "Unit's Type Error !!"},
    {"SID_INFO_ERROR_VERSION", "Unit's Version Error !!"},
    {"SID_INFO_ERROR_DOWNLAOD", "Download File Error !!"},
};

class LanguageTableTest : public testing::Test {
 protected:
  LanguageTable table_;
};

TEST_F(LanguageTableTest, EveryEnglishKeyYieldsItsText) {
  // Pinning the row count makes a dropped or added row fail even when every remaining row still
  // matches.
  EXPECT_EQ(std::size(kEnglish), 134u);
  for (const TextRow& row : kEnglish) {
    EXPECT_EQ(table_.GetLanguageText(QString::fromUtf8(row.key), Language::English),
              QString::fromUtf8(row.text))
        << row.key;
  }
}

// The Chinese list holds the same keys; each must yield a text of its own,
// never the missing-key line nor a neighbouring key (a shifted list would).
TEST_F(LanguageTableTest, EveryKeyHasAChineseText) {
  // Only English keys are listed, so this also proves the Chinese list holds each of them.
  for (const TextRow& row : kEnglish) {
    const QString text = table_.GetLanguageText(QString::fromUtf8(row.key), Language::ChineseGB);
    EXPECT_FALSE(text.isEmpty()) << row.key;
    EXPECT_NE(text, kMissingKeyText) << row.key;
    // A text that begins with SID_ is another key, which is what a lookup landing one line off
    // would return.
    EXPECT_FALSE(text.startsWith(QStringLiteral("SID_"))) << row.key;
  }
}

// The Chinese texts the windows must show exactly as the system has them.
TEST_F(LanguageTableTest, GivenChineseRows) {
  // SID_LANGUAGE, SID_CHINESE_SIMPLIFIED and SID_ENGLISH give the same texts in both lists except
  // SID_LANGUAGE, which each list writes in the other language, so the menu names itself in the
  // language it switches to.
  const TextRow rows[] = {
      {"SID_LANGUAGE", "Language"},
      {"SID_CHINESE_SIMPLIFIED", "中文"},
      {"SID_ENGLISH", "English"},
      {"SID_EXIT", "取消"},
      {"SID_HPF", "低切"},
      {"SID_LPF", "高切"},
      {"SID_PHASE_ON", "反相"},
      {"SID_PHASE_OFF", "正相"},
      {"SID_IN_PEQ", "均衡器 & 高低切"},
      // The gate window's labels; the compressor window reads the same keys.
      {"SID_GATE", "噪声门"},
      {"SID_COMP_ATTACK", "启动"},
      {"SID_COMP_RELEASE", "恢复"},
      {"SID_COMP_HOLD", "保持"},
      {"SID_COMP_THRESHOLD", "阀值"},
  };
  for (const TextRow& row : rows) {
    EXPECT_EQ(table_.GetLanguageText(QString::fromUtf8(row.key), Language::ChineseGB),
              QString::fromUtf8(row.text))
        << row.key;
  }
}

TEST_F(LanguageTableTest, MissingKeyYieldsTheOpeningComment) {
  // The same line comes back for English and Chinese, so a caller cannot tell a missing key from a
  // key whose text equals it.
  for (Language language : {Language::English, Language::ChineseGB}) {
    EXPECT_EQ(table_.GetLanguageText(QStringLiteral("SID_NO_SUCH_KEY"), language),
              kMissingKeyText);
  }
}

TEST_F(LanguageTableTest, CurrentLanguageChoosesTheList) {
  EXPECT_EQ(table_.GetLanguage(), Language::English);
  // Without a language argument the current one is used: English at construction, giving the
  // Chinese-written menu name.
  EXPECT_EQ(table_.GetLanguageText(QStringLiteral("SID_LANGUAGE")), QString::fromUtf8("语言"));
  table_.SetLanguage(Language::ChineseGB);
  EXPECT_EQ(table_.GetLanguageText(QStringLiteral("SID_LANGUAGE")), QStringLiteral("Language"));
  // LanguageName is static and needs no table; it gives the enum's names as plain ASCII text.
  EXPECT_EQ(LanguageTable::LanguageName(Language::ChineseGB), QStringLiteral("ChineseGB"));
  EXPECT_EQ(LanguageTable::LanguageName(Language::English), QStringLiteral("English"));
}

// The rule itself, on a small list: first match wins, comment and text lines
// are searched too, and a match on the last line yields nothing rather than
// reading past the list.
TEST(LookupLanguageText, FollowsTheFirstMatchingLine) {
  // Lines alternate key then text, but the lookup does not rely on that: it takes the line after
  // the first line equal to the key, whatever kind of line that is.
  const QStringList lines = {"//head", "SID_A", "first", "SID_A", "second", "SID_B", "B", ""};
  // SID_A appears twice; the first match wins, so "second" is never reached.
  EXPECT_EQ(LookupLanguageText(lines, "SID_A"), "first");
  // A text line is matched like a key and yields the line after it.
  EXPECT_EQ(LookupLanguageText(lines, "first"), "SID_A");
  // With no match the result is the first line, "//head", the same way the real table yields
  // kMissingKeyText.
  EXPECT_EQ(LookupLanguageText(lines, "SID_Z"), "//head");
  // The empty key matches only the final empty line, which has no next line, so the result is an
  // empty QString instead of a read past the end.
  EXPECT_EQ(LookupLanguageText(lines, ""), QString());
  // An empty list yields an empty QString rather than a first line.
  EXPECT_EQ(LookupLanguageText({}, "SID_A"), QString());
}

}  // namespace
