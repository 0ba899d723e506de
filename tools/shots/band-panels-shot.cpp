// Renders the five EQ band panels with a few bands set (one bypassed, one
// selected, up-downs and titles shown where the panel has them) to
// DIR/band-panel-<name>.png. Their texts are the same in every language.
//   QT_QPA_PLATFORM=offscreen band-panels-shot-4x8 DIR
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <cstdio>

#include "eqview/my_peq.h"
#include "eqview/my_peq_allpass.h"
#include "eqview/my_peq_gain.h"
#include "eqview/my_peq_hp_lp.h"
#include "eqview/my_peq_type8.h"

namespace {

bool Save(BandPanel& panel, const QString& dir, const char* name) {
  panel.show();
  QApplication::processEvents();
  const QString path = QStringLiteral("%1/band-panel-%2.png").arg(dir, QString::fromLatin1(name));
  if (!panel.grab().save(path)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

// Five bands as an engineer might set them; band 3 bypassed, band 2 selected.
// The layout follows a new size, so the titles and up-downs are switched on
// before the panel gets its size.
template <class Panel>
void FillStyled(Panel& panel, int rows, int height) {
  panel.SetTitleVisable(true);
  panel.SetUpdownVisable(true);
  panel.SetChannelNumber(rows);
  panel.resize(490, height);
  panel.SetEditBackColor(Qt::white);
  panel.SetBypassBackColor(QColor(192, 192, 192));
  panel.OnChange = [](Panel*) {};
  const double hz[] = {63, 250, 1000, 4000, 12000};
  const double db[] = {-3.5, 2.0, -6.0, 4.5, 1.25};
  for (int band = 0; band < 5; ++band)
    panel.SetEqParamValue(band, hz[band], 20 + 5 * band, db[band], band % Panel::TypeCount, band == 3);
  panel.SetNowIndex(2);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(dir);
  int failures = 0;

  TMyPEQAllpass store;
  FillStyled(store, 7, 230);
  failures += Save(store, dir, "allpass") ? 0 : 1;
  TMyPEQGain gain;
  FillStyled(gain, 7, 230);
  failures += Save(gain, dir, "gain") ? 0 : 1;
  TMyPEQType8 type8;
  FillStyled(type8, 7, 230);
  failures += Save(type8, dir, "type8") ? 0 : 1;
  TMyPEQHpLp hpLp;
  FillStyled(hpLp, 15, 440);
  failures += Save(hpLp, dir, "hplp") ? 0 : 1;

  TMyPEQ plain;
  plain.resize(560, 420);
  plain.OnChange = [](TMyPEQ*) {};
  const double hz[] = {80, 315, 1250, 5000, 16000};
  const double db[] = {-3.5, 2.0, -6.0, 4.5, 1.0};
  for (int band = 0; band < 5; ++band) {
    plain.SetFreqValue(band, hz[band]);
    plain.SetQValue(band, 20 + 5 * band);
    plain.SetGainValue(band, db[band]);
    plain.SetTypeValue(band, band % TMyPEQ::TypeCount);
    plain.SetBypassValue(band, band == 3);
  }
  failures += Save(plain, dir, "plain") ? 0 : 1;
  return failures == 0 ? 0 : 1;
}
