// Renders the preset, channel-name, link and copy dialogs in English and in
// Chinese to DIR/edit-dialogs-<model>-<language>-<dialog>.png, each with
// some content: named presets, a name dialog in both modes, linked groups.
//   QT_QPA_PLATFORM=offscreen edit-dialogs-shot-4x8 DIR
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <cstdio>

#include "app/dialogs/edit_dialog_hosts.h"
#include "app/dialogs/edit_dialogs.h"
#include "app/dialogs/fm_ch_name_list.h"
#include "app/dialogs/fm_channel_name.h"
#include "app/dialogs/fm_copy.h"
#include "app/dialogs/fm_link_sel.h"
#include "app/dialogs/fm_preset_list.h"
#include "app/dialogs/fm_store_name.h"
#include "app/fake_main_window_services.h"

namespace {
// Outputs follow the inputs in channel numbering, so kIn is output 1 and kIn + 1 is output 2.
constexpr int kIn = model::kInputCount;

// One object stands in for all three hosts handed to EditDialogs: it reports a connection at all
// times and reads names and link masks from the fake model, while every store, recall, rename,
// link and copy call is dropped, so the model keeps what main set up.
struct Host : PresetTransferHost, ChannelNameHost, LinkDialogHost {
  explicit Host(FakeMainWindowServices& s) : services(s) {}
  FakeMainWindowServices& services;
  bool isConnected() const override { return true; }
  void storePreset(int, std::string_view) override {}
  void recallPreset(int) override {}
  void showInformation(const QString&) override {}
  // The returned view points into the model's own name storage, so it stays valid only while
  // services lives.
  std::string_view channelName(int ch) const override { return services.model.GetChannelName(ch); }
  void setChannelName(int, std::string_view) override {}
  uint16_t linkMask(int ch) const override { return services.model.GetLinkMask(ch); }
  void setLinkMask(int, uint16_t) override {}
  void copyChannel(int, int) override {}
  void copyOntoJoiningChannel(int, int) override {}
  void reloadAfterLink() override {}
};

// Pending events are processed first so a dialog opened just before is laid out and painted when
// grabbed.
bool Save(QWidget& window, const QString& path) {
  QApplication::processEvents();
  const bool ok = window.grab().save(path);
  std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
  return ok;
}
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(dir);

  bool ok = true;
  // Each language gets fresh services, host and dialogs, so nothing from the English pass shows in
  // the Chinese pictures.
  for (Language language : {Language::English, Language::ChineseGB}) {
    FakeMainWindowServices services;
    services.language.SetLanguage(language);
    // Set before the model is filled, as sample_program.h asks for its own fill.
    services.uiSyncFlag = true;
    services.model.SetChannelName(0, "Vocal");
    // The (pointer, length) constructor keeps the four trailing zero bytes, giving an 8-byte name
    // padded like the sample program's names; built from the literal alone it would stop at the
    // first zero and hold only "Kick".
    services.model.SetChannelName(1, std::string("Kick\0\0\0\0", 8));
    services.model.SetChannelName(kIn + 1, "Sub L");
    // Out 1 leads Out 1 and Out 2; In A leads In A and In B.
    services.model.SetLinkMask(0, 0x03);
    services.model.SetLinkMask(1, 0);
    services.model.SetLinkMask(kIn, 0x03);
    services.model.SetLinkMask(kIn + 1, 0);
    Host host(services);
    EditDialogs dialogs(services, host, host, host);
    dialogs.CreateAll();
    // Pushes the masks set above into the dialogs for every channel, so the link dialog shows the
    // two linked groups.
    for (int ch = 0; ch < model::kChannelCount; ++ch) dialogs.ShowLinkMask(ch, services.model.GetLinkMask(ch));
    // Only slots 0 and 6 of the store list and 1 and 7 of the recall list get names; the other
    // slots stay unnamed.
    dialogs.SetStorePresetName(0, "Live Show");
    dialogs.SetRecallPresetName(1, "Live Show");
    dialogs.SetStorePresetName(6, "Church 50%");
    dialogs.SetRecallPresetName(7, "Church 50%");

    // With kBuildName "4x8" in English this gives "DIR/edit-dialogs-4x8-en-", to which each
    // dialog's own name is appended.
    const QString prefix = QStringLiteral("%1/edit-dialogs-%2-%3-")
                               .arg(dir, QString::fromLatin1(model::kBuildName),
                                    language == Language::English ? "en" : "zh");
    dialogs.OpenStoreList();
    ok = Save(*dialogs.storeList(), prefix + "store-list.png") && ok;
    // The name dialog is opened over the store list on slot 6, one of the named slots.
    dialogs.storeName()->OpenFor(*dialogs.storeList(), 6);
    ok = Save(*dialogs.storeName(), prefix + "store-name.png") && ok;
    // The name dialog is closed before the list it was opened over.
    dialogs.storeName()->reject();
    dialogs.storeList()->reject();

    dialogs.OpenRecallList();
    ok = Save(*dialogs.recallList(), prefix + "recall-list.png") && ok;
    // The same name dialog, now opened over the recall list on slot 0, which has no recall name.
    dialogs.storeName()->OpenFor(*dialogs.recallList(), 0);
    ok = Save(*dialogs.storeName(), prefix + "recall-name.png") && ok;
    dialogs.storeName()->reject();
    dialogs.recallList()->reject();

    // The name is passed here without the zero padding the model holds.
    dialogs.OpenChannelName(1, "Kick");
    ok = Save(*dialogs.channelName(), prefix + "channel-name.png") && ok;
    dialogs.channelName()->reject();
    dialogs.OpenChannelNameList();
    ok = Save(*dialogs.channelNameList(), prefix + "channel-name-list.png") && ok;
    dialogs.channelNameList()->reject();
    dialogs.OpenLink();
    ok = Save(*dialogs.linkSel(), prefix + "link.png") && ok;
    dialogs.linkSel()->reject();
    dialogs.OpenCopy();
    ok = Save(*dialogs.copy(), prefix + "copy.png") && ok;
    dialogs.copy()->reject();
  }
  // Every Save call comes before "&& ok", so all pictures are still tried after a failure and any
  // failure gives exit code 1.
  return ok ? 0 : 1;
}
