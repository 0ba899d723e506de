// The parametric-EQ-and-crossover window of one channel: its PEQ bands and
// its high-pass and low-pass filters, edited on a frequency-response plot
// (drag a band's or a filter's handle), with the arrow and plus/minus keys,
// the step buttons and typed values, and sent to the processor as they
// change. One class serves every EQ window; what tells them apart is the
// channel, the caption and the number of bands (EqWindowSetup).
//
// Every band change, whatever control makes it, goes into the hidden band
// store `peqPeq`; the store's change event runs peqPeqChange, which applies
// the type/Q rule, draws the band and stores it in the model for the link
// group (the model sends it). Dragging a band's handle is the one path that
// stores the band itself while peqPeqChange stands aside. The crossover
// controls store through the model's high- and low-pass setters directly.
//
// Curves that can change in bursts (pointer drags, held step buttons) are
// drawn from two one-shot 1 ms timers, so a burst costs one recomputation
// while every step has already been stored and sent.
#pragma once

#include <QString>
#include <array>
#include <memory>
#include <string>

#include "device/parameter_records.h"
#include "editors/eq/crossover_curve.h"
#include "editors/eq/eq_window_base.h"
#include "editors/eq/plot_pointer.h"

class BitmapButton;
class LMyFFTDrawPhase;
class Plot;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTimer;
class TMyPEQAllpass;
class UpDown;

// What one EQ window is bound to.
struct EqWindowSetup {
  int channel = 0;                      // the ChannelIndex it edits
  int bandCount = 7;                    // 7 on an output, 5 on an input
  const char* captionKey = "SID_OUT_PEQ";  // the caption; " : Out1" etc. follows
};
// The setup of the EQ window of any channel of the build.
EqWindowSetup EqWindowSetupOf(int channel);

enum class StepDirection { None = 0, Up = 1, Down = 2 };

class EqWindow : public EqWindowBase {
  Q_OBJECT
 public:
  static constexpr int kMaxBands = 7;

  EqWindow(MainWindowServices& services, const EqWindowSetup& setup, QWidget* parent = nullptr);
  ~EqWindow() override;

  int BandCount() const override { return bandCount; }
  // Fills everything the window shows from the model; stores and sends
  // nothing. Band 1 is the selected band afterwards.
  using EqWindowBase::LoadFromUnitControl;
  void LoadFromUnitControl(LUnitControl& model, QObject* sender) {
    (void)sender;
    LoadFromUnitControl(model);
  }
  // Every band to its factory setting, last band first: each is sent at once
  // (appended to the send queue) and then stored for the link group, which
  // sends it again; band 1 is selected afterwards. Crossover and EQ bypass
  // stay as they are. A window not built yet is built first (hidden).
  void ResetAllBands() override;

  // The one-shot curve timers' work, also for a caller that cannot wait for
  // the timers (the benchmark): draws what the handlers left pending.
  void tmMouseEqCurveTimer();
  void tmHpLpCurveTimer();

  // --- Read access for tests and tools ---------------------------------------
  // Each builds the window's controls (hidden) when it has none yet.
  int SelectedBand() const override;
  int DragHandle() const { return dragHandle; }
  TMyPEQAllpass* BandStore() const override {
    EnsureBuilt();
    return peqPeq;
  }
  LMyFFTDrawPhase* ResponseView() const {
    EnsureBuilt();
    return fftDraw;
  }
  // The response calculator; made (and every curve drawn) when the window is
  // first shown, or here when asked for earlier.
  Plot& ResponsePlot();
  QTimer* BandCurveTimer() const {
    EnsureBuilt();
    return tmMouseEqCurve;
  }
  QTimer* CrossoverCurveTimer() const {
    EnsureBuilt();
    return tmHpLpCurve;
  }
  // The plot page as the pointer handlers see it now.
  PlotPage CurrentPlotPage() const;

 protected:
  QString Caption() const override;
  void BuildControls() override;
  void ApplyLanguage() override;
  void LoadControls(LUnitControl& model) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // One crossover side's controls.
  struct XoverSide {
    CrossoverSide side;
    QLabel* title = nullptr;
    QLabel* frequencyLabel = nullptr;
    QLineEdit* frequency = nullptr;
    UpDown* upDown = nullptr;
    QLabel* hzLabel = nullptr;
    QLabel* typeLabel = nullptr;
    QComboBox* type = nullptr;
  };

  // Construction (eq_window_layout.cpp).
  void BuildLayout();
  void BuildPlotGroup();
  void BuildBandControls();
  void BuildCrossoverControls(XoverSide& s, int left, int titleLeft, int titleWidth);
  QLabel* MakeLabel(const QString& text, int left, int top);
  // A value edit that commits on Enter and when the focus moves on.
  QLineEdit* MakeEdit(const QString& name, const QString& text, int left, int top, int width,
                      int height, void (EqWindow::*commit)());
  UpDown* MakeUpDown(const QString& name, int left, int top);
  QComboBox* MakeList(const QString& name, int left, int top, int width);
  void FillCrossoverList(QComboBox* list);

  // Frame (eq_window.cpp).
  void vrbEqBypassClick();
  void vrbEqResetClick();
  void ShowBypassOverlay(bool bypassed);
  int OwnSideBit() const;
  void FlagLinkedPeqs();
  // The plot's picture reaches the screen only while the window is shown;
  // a hidden window draws its page once, when it is shown next.
  void DrawSum(int colourIndex);
  void UpdateCurvePage();
  // Curves are computed only once the window has its calculator: a window
  // created at start-up and never opened keeps no curves and computes none.
  void EnsurePlot();
  void ShowCurve(int textKind, int block, double level, double q);

  // Bands (eq_window_bands.cpp).
  void peqPeqChange(TMyPEQAllpass* sender);
  void rzbEq1Click(int band);
  void cbPeqBandChange();
  void cbPeqTypeChange();
  void rzbBypassClick();
  void StepBand(UpDown* upDown, StepDirection direction);
  void edFocusKeyDown(int key, Qt::KeyboardModifiers modifiers);
  void ShowFreqGain(int freqIndex, int gainIndex);
  void ShowBandParams(int band, int freqIndex, int gainIndex, int qIndex, int type, bool bypass);
  void QueueBandCurve();
  void CommitBandFrequency();
  void CommitBandGain();
  void CommitBandQ();
  void RestoreEdit(QLineEdit* edit, const std::string& text);
  // The band's PeqType: the store's, or the model's when the store holds none
  // (a type the list does not have, read from a file or the device).
  int BandType(int band);
  // The codes a band is stored and sent with, each held within its range.
  static PeqBand BandCodes(double hz, double db, double q, int type);
  void DrawBandCurve(int band, double hz, double db, double q, int type, bool bypass);

  // Crossover (eq_window_crossover.cpp).
  XoverSide& Side(CrossoverSide side) { return side == CrossoverSide::HighPass ? low : up; }
  void DrawXover(CrossoverSide side, int type, double hz);
  void DrawHighPassCurve();
  void DrawLowPassCurve();
  void RedrawXover(CrossoverSide side, int type, double hz);
  void CommitCrossoverFrequency(CrossoverSide side);
  void CommitHighPassFrequency() { CommitCrossoverFrequency(CrossoverSide::HighPass); }
  void CommitLowPassFrequency() { CommitCrossoverFrequency(CrossoverSide::LowPass); }
  void StepCrossoverFrequency(CrossoverSide side, StepDirection direction);
  void DragCrossover(CrossoverSide side, double hz);
  // Stores the side's new record and sends it; its curve is drawn by the
  // one-shot timer, so a burst of steps or moves costs one recomputation.
  void StoreAndQueueCrossover(CrossoverSide side, const CrossoverParams& c, double hz);
  void CrossoverTypeChange(CrossoverSide side);
  void StoreCrossover(CrossoverSide side, const CrossoverParams& params);
  void ShowCrossover(const CrossoverParams& params);

  // Plot (eq_window_plot.cpp).
  bool fftDrawMouseDown(Qt::MouseButton button, int x, int y);
  bool fftDrawMouseMove(int x, int y);
  bool fftDrawMouseUp();
  int HandleAt(int x, int y, int after) const;
  void DragBand(int band, double hz, int gainTenths);
  void DrawBandCurves();
  void vrbEqShowAllClick();
  void ShowView(uint8_t phaseMode);

  const int bandCount;
  const char* const captionKey;

  // Controls, by the names the handlers know them by.
  QFrame* rzgFft = nullptr;
  LMyFFTDrawPhase* fftDraw = nullptr;
  BitmapButton* vrbEqShowAll = nullptr;
  QRadioButton* rbShowGain = nullptr;
  QRadioButton* rbShowPhase = nullptr;
  BitmapButton* vrbEqBypass = nullptr;
  BitmapButton* vrbEqReset = nullptr;
  QLabel* lbHeadProcessor = nullptr;
  QLabel* lbFftParamIn = nullptr;
  QLabel* lbPeqBand = nullptr;
  QComboBox* cbPeqBand = nullptr;
  QLabel* lbPeqFrequency = nullptr;
  QLineEdit* edPeqFrequency = nullptr;
  UpDown* udPeqFrequency = nullptr;
  QLabel* lbPeqGain = nullptr;
  QLineEdit* edPeqGain = nullptr;
  UpDown* udPeqGain = nullptr;
  QLabel* lbPeqQ = nullptr;
  QLineEdit* edPeqQ = nullptr;
  UpDown* udPeqQ = nullptr;
  QLabel* lbPeqType = nullptr;
  QComboBox* cbPeqType = nullptr;
  BitmapButton* rzbBypass = nullptr;
  QLineEdit* edFocus = nullptr;
  TMyPEQAllpass* peqPeq = nullptr;
  XoverSide low{CrossoverSide::HighPass};  // the "Low" controls set the high-pass
  XoverSide up{CrossoverSide::LowPass};    // the "Up" controls set the low-pass
  QTimer* tmMouseEqCurve = nullptr;
  QTimer* tmHpLpCurve = nullptr;

  // The window's own members.
  std::unique_ptr<Plot> plot;
  int dragHandle = -1;
  double pendingGain = 0;
  int pendingType = 0;
  int pendingBand = 0;
  float pendingQ = 0;
  float pendingFreq = 0;
  int pendingBypass = 0;
  int pendingXoverSide = 0;
  int pendingXoverType = 0;
  int inUpdate = 0;
  int lastMoveX = 0;
  int lastMoveY = 0;
  // A total curve waiting for the window to be shown, with its colour.
  bool sumDue = false;
  int sumColourDue = 0;
};
