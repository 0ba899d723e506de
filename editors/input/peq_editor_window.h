// The parametric-EQ-and-crossover window of one channel, input or output:
// its bands (5 on an input, 7 on an output) and its high- and low-pass
// filters as the model holds them, with the band store that every EQ window
// keeps, hidden, as its per-band value store.
#pragma once

#include "editors/eq/eq_window_base.h"

class BitmapButton;
class QLabel;
class QTableWidget;
class TMyPEQAllpass;

class PeqEditorWindow : public EqWindowBase {
  Q_OBJECT
 public:
  PeqEditorWindow(MainWindowServices& services, int channel, QWidget* parent = nullptr);

  int BandCount() const override { return bandCount_; }

  using EqWindowBase::LoadFromUnitControl;
  // The main window's refresh passes no sender; kept for its callers.
  void LoadFromUnitControl(LUnitControl& model, QObject* sender) {
    (void)sender;
    LoadFromUnitControl(model);
  }

  // Returns every band of the channel to its factory setting, last band
  // first: each band is sent at once as a PEQ record (appended to the send
  // queue, not bypassed) and loaded into the band store; then band 1 is the
  // selected band. Sends through the main window, which drops the records
  // when nothing is connected.
  void ResetAllBands() override;

  // The selected band (0-based), as the band list shows it.
  int SelectedBand() const override;
  TMyPEQAllpass* BandStore() const override { return Built(peqPeq_); }
  QTableWidget* BandTable() const { return Built(bands_); }

 protected:
  QString Caption() const override;
  void BuildControls() override;
  void ApplyLanguage() override;
  void LoadControls(LUnitControl& model) override;

 private:
  void ShowBand(int band, double hz, int qIndex, double db, int type, bool bypass);
  void SelectBand(int band);

  int bandCount_;
  TMyPEQAllpass* peqPeq_ = nullptr;
  QLabel* lbKeyHelp_ = nullptr;
  QLabel* lbHighPass_ = nullptr;
  QLabel* lbLowPass_ = nullptr;
  QLabel* lbHighPassValue_ = nullptr;
  QLabel* lbLowPassValue_ = nullptr;
  QTableWidget* bands_ = nullptr;
  BitmapButton* rzbBypassEq_ = nullptr;
  BitmapButton* rzbResetEq_ = nullptr;
  BitmapButton* rzbShowAllEq_ = nullptr;
};
