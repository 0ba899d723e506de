// Renders the main window's panel (block diagram and channel strips) with a
// model holding non-default values and live meters, in English and in
// Chinese, to DIR/main-panel-<model>-<language>.png.
//   QT_QPA_PLATFORM=offscreen main-panel-shot-4x8 DIR
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <cstdio>

#include "app/main_panel.h"
#include "app/panel_fixture.h"
#include "sample_program.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(dir);

  PanelFixture f;
  f.setUiSync(true);
  sample::FillSampleProgram(f.model);
  f.setUiSync(false);
  f.panel->RefreshAll();
  f.panel->ApplyLanguage();
  f.panel->LevelReply(sample::SampleLevelReply());
  f.panel->Strips().Highlight(model::kInputCount + 1);

  int failures = 0;
  for (Language language : {Language::English, Language::ChineseGB}) {
    f.table.SetLanguage(language);
    f.panel->ApplyLanguage();
    const QString path = QStringLiteral("%1/main-panel-%2-%3.png")
                             .arg(dir, QString::fromLatin1(model::kBuildName),
                                  language == Language::English ? "en" : "zh");
    if (!f.panel->grab().save(path)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      ++failures;
    } else {
      std::printf("%s\n", qPrintable(path));
    }
  }
  return failures == 0 ? 0 : 1;
}
