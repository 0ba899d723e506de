// Renders the network-setup dialog offline (editable, with its hidden ID
// group shown) and online (everything grey), in English and in Chinese, to
// DIR/network-setup-<model>-<language>-<state>.png.
//   QT_QPA_PLATFORM=offscreen network-setup-shot-4x8 DIR
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPixmap>
#include <cstdio>

#include "app/dialogs/fm_network_setup.h"
#include "app/link_endpoints.h"
#include "app/scripted_dialog_service.h"
#include "app/fake_main_window_services.h"

namespace {
// Only the device IP has an answer; every setter ignores its argument, so nothing the dialog does
// changes this host.
class Host : public NetworkSetupHost {
 public:
  void setDeviceId(int) override {}
  // Falls back to 0 if the fixed address cannot be parsed.
  uint32_t deviceIp() const override { return ParseIpv4("10.0.0.7").value_or(0); }
  void setDeviceIp(uint32_t) override {}
  void setClientAddress(const QString&) override {}
};
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(dir);

  int failures = 0;
  for (Language language : {Language::English, Language::ChineseGB}) {
    // Offline first, then online; each pass builds new services, host and dialog.
    for (bool online : {false, true}) {
      FakeMainWindowServices services;
      services.language.SetLanguage(language);
      Host host;
      ScriptedDialogService dialogs(services);
      TfmNetworkSetup dialog(services, host, dialogs);
      // The ID group is made visible before the controls are prepared.
      dialog.idGroup()->setVisible(true);
      dialog.PrepareControls(online);
      dialog.show();
      // adjustSize comes after show and the group change, so the dialog is sized to hold the group
      // it now shows.
      dialog.adjustSize();
      app.processEvents();
      // For example "DIR/network-setup-4x8-zh-online.png" when kBuildName is "4x8".
      const QString path = QStringLiteral("%1/network-setup-%2-%3-%4.png")
                               .arg(dir, QString::fromLatin1(model::kBuildName),
                                    language == Language::English ? "en" : "zh",
                                    online ? "online" : "offline");
      if (!dialog.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        ++failures;
      } else {
        std::printf("%s\n", qPrintable(path));
      }
    }
  }
  // Exit code 1 if any of the four pictures could not be written.
  return failures == 0 ? 0 : 1;
}
