// Renders the EQ window of output 1 with five bands set away from their
// factory values and both crossover filters in use, in magnitude and in
// phase, in English and in Chinese, to
// DIR/eq-window-<model>-<language>-<mag|phase>.png, and once more with every
// band's parameters shown and the whole EQ bypassed (...-en-bypass.png).
// Input A's window, tuned the same within its five bands, goes to
// DIR/eq-window-<model>-ina-<language>-<mag|phase>.png and ...-ina-en-bypass.png.
// A look at the windows.
//   QT_QPA_PLATFORM=offscreen eq-window-shot-4x8 DIR
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QRadioButton>
#include <cstdio>

#include "app/fake_main_window_services.h"
#include "controls/bitmap_button.h"
#include "editors/input/input_editor_windows.h"
#include "editors/output/output_editor_windows.h"
#include "model_config.h"
#include "qt_test_app.h"

namespace {

// Five bands of a loudspeaker's tuning: a low shelf, three peaks (one cut
// narrow, one bypassed) and a high shelf; a 24 dB/octave Linkwitz-Riley
// high-pass at 45 Hz and a Butterworth 18 dB/octave low-pass at 16 kHz.
// The high shelf is the last band an input has.
void FillTuning(LUnitControl& model, int ch) {
  const int shelf = ch < model::kInputCount ? 4 : 5;
  model.SetPeqBand(ch, 0, PeqBand{160, 50, 10, 1}, 0);   // +4.0 dB low shelf at 63 Hz
  model.SetPeqBand(ch, 1, PeqBand{60, 96, 40, 0}, 0);    // -6.0 dB at 180 Hz, Q 4
  model.SetPeqBand(ch, 2, PeqBand{150, 150, 25, 0}, 0);  // +3.0 dB at 630 Hz
  model.SetPeqBand(ch, 3, PeqBand{90, 210, 56, 0}, 1);   // -3.0 dB at 2.5 kHz, bypassed
  model.SetPeqBand(ch, shelf, PeqBand{100, 250, 10, 2}, 0);  // -2.0 dB high shelf at 6.3 kHz
  CrossoverParams crossover;
  crossover.highPassFreq = 36;  // 45.3 Hz
  crossover.highPassType = 10;  // LK -24dB
  crossover.lowPassFreq = 290;  // 16 kHz
  crossover.lowPassType = 6;    // BW -18dB
  model.SetHighPass(ch, crossover);
  model.SetLowPass(ch, crossover);
}

// Every view of one window, as named above; `stem` is "eq-window-<model>"
// with the window's own part. Returns the number of pictures not written.
int Shoot(EqWindow& window, FakeMainWindowServices& services, const QString& dir,
          const QString& stem) {
  int failures = 0;
  auto save = [&](const QString& name) {
    const QString path = QStringLiteral("%1/%2-%3.png").arg(dir, stem, name);
    if (!window.grab().save(path)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      ++failures;
    } else {
      std::printf("%s\n", qPrintable(path));
    }
  };
  window.LoadFromUnitControl(services.model);
  window.show();
  serveEvents(50);
  for (Language language : {Language::English, Language::ChineseGB}) {
    services.language.SetLanguage(language);
    window.UpdateLanguage();
    for (const char* view : {"rbShowGain", "rbShowPhase"}) {
      window.findChild<QRadioButton*>(view)->click();
      serveEvents(20);
      save(QString(language == Language::English ? "en" : "zh") + "-" +
           (QString(view) == "rbShowGain" ? "mag" : "phase"));
    }
  }
  services.language.SetLanguage(Language::English);
  window.UpdateLanguage();
  window.findChild<QRadioButton*>("rbShowGain")->click();
  window.findChild<BitmapButton*>("vrbEqShowAll")->click();
  window.findChild<BitmapButton*>("vrbEqBypass")->click();
  serveEvents(20);
  save("en-bypass");
  window.hide();
  return failures;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  testApp();
  const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(dir);

  FakeMainWindowServices services;
  FillTuning(services.model, model::kInputCount);
  FillTuning(services.model, 0);
  const QString stem = QStringLiteral("eq-window-") + QString::fromLatin1(model::kBuildName);
  TfmPeqOut1 output(services);
  TfmPeqInA input(services);
  int failures = Shoot(output, services, dir, stem);
  failures += Shoot(input, services, dir, stem + "-ina");
  return failures == 0 ? 0 : 1;
}
