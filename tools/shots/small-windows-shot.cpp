// Renders the test-signal dialog, the matrix window, the about box, the
// message list, the EQ-reset confirmation and both protocol documents (whole
// page, and the window scrolled to each picture), in English and in Chinese,
// to DIR/<window>-<model>-<language>.png.
//   QT_QPA_PLATFORM=offscreen small-windows-shot-4x8 DIR
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QScrollBar>
#include <cstdio>

#include "app/dialogs/fm_about.h"
#include "app/dialogs/fm_matrix.h"
#include "app/dialogs/fm_memo.h"
#include "app/dialogs/fm_peq_rst.h"
#include "app/dialogs/fm_rs232_code.h"
#include "app/dialogs/fm_test.h"
#include "app/fake_main_window_services.h"
#include "model_config.h"

namespace {
// Shared by Save and SaveDocument, which count failed writes here instead of returning a result;
// main turns it into the exit code.
int failures = 0;

// Shows the widget itself, so callers only need to build and fill it.
void Save(QWidget& widget, const QString& path) {
  widget.show();
  QApplication::processEvents();
  if (!widget.grab().save(path)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    ++failures;
  } else {
    std::printf("%s\n", qPrintable(path));
  }
}

// Writes the document's visible top, then the whole page, then one picture per embedded image with
// the view scrolled to it.
void SaveDocument(TfmRs232CodeDoc& document, const QString& prefix) {
  document.show();
  QApplication::processEvents();
  Save(document, prefix + "-top.png");
  // The whole page at once.
  QWidget* page = document.widget();
  // The inner widget is grabbed at its own full size, not only the part the window shows.
  if (!page->grab().save(prefix + "-page.png")) ++failures;
  std::printf("%s\n", qPrintable(prefix + "-page.png"));
  int n = 1;
  for (QLabel* picture : document.pictures()) {
    // Puts the picture 20 px below the top of the view: a picture at y = 500 gives 480; QScrollBar
    // clamps values outside its range, so pictures near the top or bottom leave the view at its
    // end.
    document.verticalScrollBar()->setValue(picture->y() - 20);
    QApplication::processEvents();
    // Pictures are numbered from 1 in the order pictures() returns them.
    Save(document, prefix + QString("-picture%1.png").arg(n++));
  }
  document.close();
}
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(dir);
  const QString model = QString::fromLatin1(model::kBuildName);

  for (Language language : {Language::English, Language::ChineseGB}) {
    const QString tag = language == Language::English ? "en" : "zh";
    // For example "DIR/matrix-4x8-en.png" when kBuildName is "4x8".
    auto name = [&](const char* window) { return QString("%1/%2-%3-%4.png").arg(dir, window, model, tag); };
    FakeMainWindowServices services;
    services.language.SetLanguage(language);

    // The callback does nothing.
    TfmTest test(services, [] {});
    test.ShowSource(TfmTest::kSineWave, 17);
    Save(test, name("test-signal"));

    TfmMatrix matrix(services);
    // One level per matrix output, so TfmMatrix::kOutputs must not exceed the six values here.
    const float levels[] = {-20.0f, -35.0f, -50.0f, -12.0f, -60.0f, -30.0f};
    for (int n = 0; n < TfmMatrix::kOutputs; ++n) {
      matrix.SetLevelMeter(model::kInputCount + n, levels[n]);
      // Only the fourth output's limiter lamp is full; the other limiters read 0.
      matrix.SetLimitMeter(model::kInputCount + n, n == 3 ? 100.0f : 0.0f);
    }
    Save(matrix, name("matrix"));

    TfmAbout about(services);
    Save(about, name("about"));
    TfmMemo memo;
    Save(memo, name("message-list"));
    // The reset callback ignores the value it is given.
    TfmPeqRst reset(services, [](int) {});
    Save(reset, name("eq-reset"));

    // English and Chinese use two separate document classes, saved under "-en" and "-zh" prefixes.
    if (language == Language::English) {
      TfmRs232CodeEnglish document;
      SaveDocument(document, QString("%1/rs232-document-%2-en").arg(dir, model));
    } else {
      TfmRs232Code document;
      SaveDocument(document, QString("%1/rs232-document-%2-zh").arg(dir, model));
    }
  }
  // Exit code 1 if any write counted in failures failed.
  return failures == 0 ? 0 : 1;
}
