// Renders the two delay windows, filled with delays across their range, to
// DIR/<program>-<window>-<language>.png, and their hidden line views to
// DIR/<program>-<window>-lines.png. The input window has fixed English texts,
// so its Chinese picture shows that nothing changes.
//   QT_QPA_PLATFORM=offscreen delay-windows-shot-4x8 DIR
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <cstdio>

#include "app/fake_main_window_services.h"
#include "editors/delay_line_view.h"
#include "editors/input/input_delay_window.h"
#include "editors/output/output_delay_window.h"
#include "model_config.h"

namespace {

bool Save(QWidget& widget, const QString& path) {
  const bool ok = widget.grab().save(path);
  std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
  return ok;
}

// 10 ms, nothing, the most, 200 ft and a sample or so on the outputs.
void FillDelays(LUnitControl& model) {
  const int inputs[] = {960, 0, 65280, 17037};
  for (int in = 0; in < model::kInputCount; ++in) model.SetDelay(in, inputs[in]);
  const int outputs[] = {480, 1, 32640, 4259, 0, 24000, 12345, 7};
  for (int out = 0; out < model::kOutputCount; ++out)
    model.SetDelay(model::kInputCount + out, outputs[out]);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(dir);
  const QString prefix = dir + "/" + model::kProgramName;

  bool ok = true;
  for (const char* language : {"en", "zh"}) {
    FakeMainWindowServices services;
    services.uiSyncFlag = true;
    FillDelays(services.model);
    if (QString(language) == "zh") services.language.SetLanguage(Language::ChineseGB);
    InputDelayWindow in(services);
    OutputDelayWindow out(services);
    for (DelayWindow* window : {static_cast<DelayWindow*>(&in), static_cast<DelayWindow*>(&out)}) {
      window->LoadFromUnitControl(services.model);
      window->show();
    }
    app.processEvents();
    ok = Save(in, prefix + "-in-delay-" + language + ".png") && ok;
    ok = Save(out, prefix + "-out-delay-" + language + ".png") && ok;
    if (QString(language) == "en") {
      ok = Save(*in.LineView(), prefix + "-in-delay-lines.png") && ok;
      ok = Save(*out.LineView(), prefix + "-out-delay-lines.png") && ok;
    }
  }
  return ok ? 0 : 1;
}
