// The frequency-response plot of the EQ editor windows: curves over the
// logarithmic frequency domain with grid, ticks, axis lines, labels and
// titles, plus the EQ overlay (band markers, the selected band's text and
// translucent fill, a marker line and a free text).
//
// Everything is drawn into off-screen pages first; a page reaches the
// component's surface only as a whole copy (UpdatePaintPage), so a redraw never
// shows a half-built plot. The surface is what paintEvent shows.
//
// The overlay is not part of the plot page's own pixels: each copy of the plot
// page lays the overlay over a fresh copy of the page, so the translucent fill
// and the markers appear exactly once per presented frame however often the
// page is copied.
#pragma once
#include <QPoint>
#include <QString>
#include <QWidget>
#include <array>
#include <deque>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "eqview/float_text.h"
#include "eqview/paint_page.h"
#include "eqview/plot_list.h"
#include "eqview/plot_types.h"
#include "eqview/response_graph.h"

class QPainter;

// Implements ResponseGraph, through which the filter-response calculator
// (Plot) draws its total curve and the markers and selected-band overlay.
class LMyFFTDrawPhase : public QWidget, public ResponseGraph {
  Q_OBJECT

 public:
  static constexpr int kMarkerCount = 50;
  static constexpr int kCurvePoints = 4096;
  static constexpr int kRightMargin = 10;

  explicit LMyFFTDrawPhase(QWidget* parent = nullptr);
  ~LMyFFTDrawPhase() override;
  LMyFFTDrawPhase(const LMyFFTDrawPhase&) = delete;
  LMyFFTDrawPhase& operator=(const LMyFFTDrawPhase&) = delete;

  // ---- Property setters (each also redraws as the property demands) ----
  virtual void Change();  // raises OnChange
  virtual void SetAxisColor(const QColor& color);
  virtual void SetAxisStyle(TMyAxisStyle style);
  virtual void SetYAxisFormat(TMyAxisFormat format);
  virtual void SetXAxisFormat(TMyAxisFormat format);
  virtual void SetYLabelFormat(TStringFloatFormat format);
  virtual void SetXLabelFormat(TStringFloatFormat format);
  virtual void SetYLabelPrecision(int precision);
  virtual void SetXLabelPrecision(int precision);
  virtual void SetYLabelDigits(int digits);
  virtual void SetXLabelDigits(int digits);
  virtual void SetShowXLabel(bool show);
  virtual void SetShowYLabel(bool show);
  virtual void SetShowCoordinates(bool show);
  virtual void SetYAutoScale(bool on);
  virtual void SetXAutoScale(bool on);
  virtual void SetYLabelScale(double scale);
  virtual void SetYMax(double value);
  virtual void SetYMin(double value);
  virtual void SetXMax(double value);
  virtual void SetXMin(double value);
  virtual void SetPointSize(int size);
  virtual void SetShowHorzGrid(bool show);
  virtual void SetShowVertGrid(bool show);
  virtual void SetShowHorzTicks(bool show);
  virtual void SetShowVertTicks(bool show);
  virtual void SetHorzTickLength(int length);
  virtual void SetVertTickLength(int length);
  virtual void SetNumHorzGrid(int count);
  virtual void SetNumVertGrid(int count);
  virtual void SetGridColor(const QColor& color);
  virtual void SetAutoRedraw(bool on);
  virtual void SetShowXTitle(bool show);
  virtual void SetShowYTitle(bool show);
  virtual void SetShowPlotTitle(bool show);
  virtual void SetXTitle(const QString& text);
  virtual void SetYTitle(const QString& text);
  virtual void SetYLabel(const QString& text);
  virtual void SetPlotTitle(const QString& text);
  virtual void SetPlotTitleFont(const PlotFont& font);
  virtual void SetAxisTitleFont(const PlotFont& font);
  virtual void SetAxisLabelFont(const PlotFont& font);
  virtual void SetMouseCoordFont(const PlotFont& font);

  // ---- Property reads ----
  bool AutoRedraw() const { return autoRedraw_; }
  QColor AxisColor() const { return axisColor_; }
  TMyAxisStyle AxisStyle() const { return axisStyle_; }
  TMyAxisFormat XAxisFormat() const { return xAxisFormat_; }
  TMyAxisFormat YAxisFormat() const { return yAxisFormat_; }
  bool ShowXLabel() const { return showXLabel_; }
  bool ShowYLabel() const { return showYLabel_; }
  bool YAutoScale() const { return yAutoScale_; }
  bool XAutoScale() const { return xAutoScale_; }
  double YLabelScale() const { return yLabelScale_; }
  double YMax() const { return yMax_; }
  double YMin() const { return yMin_; }
  double XMax() const { return xMax_; }
  double XMin() const { return xMin_; }
  bool ShowCoordinates() const { return showCoordinates_; }
  int YLabelPrecision() const { return yLabelPrecision_; }
  int XLabelPrecision() const { return xLabelPrecision_; }
  int XLabelDigits() const { return xLabelDigits_; }
  int YLabelDigits() const { return yLabelDigits_; }
  TStringFloatFormat YLabelFormat() const { return yLabelFormat_; }
  TStringFloatFormat XLabelFormat() const { return xLabelFormat_; }
  int PointSize() const { return pointSize_; }
  bool ShowVertGrid() const { return showVertGrid_; }
  bool ShowHorzGrid() const { return showHorzGrid_; }
  bool ShowVertTicks() const { return showVertTicks_; }
  bool ShowHorzTicks() const { return showHorzTicks_; }
  int VertTickLength() const { return vertTickLength_; }
  int HorzTickLength() const { return horzTickLength_; }
  int NumVertGrid() const { return numVertGrid_; }
  int NumHorzGrid() const { return numHorzGrid_; }
  QColor GridColor() const { return gridColor_; }
  double MouseX() const { return mouseX_; }
  double MouseY() const { return mouseY_; }
  bool ShowXTitle() const { return showXTitle_; }
  bool ShowYTitle() const { return showYTitle_; }
  bool ShowPlotTitle() const { return showPlotTitle_; }
  QString XTitle() const { return xTitle_; }
  QString YTitle() const { return yTitle_; }
  QString YLabel() const { return yLabel_; }
  QString PlotTitle() const { return plotTitle_; }
  const PlotFont& PlotTitleFont() const { return plotTitleFont_; }
  const PlotFont& AxisTitleFont() const { return axisTitleFont_; }
  const PlotFont& AxisLabelFont() const { return axisLabelFont_; }
  const PlotFont& MouseCoordFont() const { return mouseCoordFont_; }
  // The component's background colour (every page is cleared to it).
  QColor Color() const { return color_; }
  void SetColor(const QColor& color) { color_ = color; }

  // Plain fields: written without recomputation or redraw.
  bool MouseControl = true;
  TFFTNumber FFTNuimber = TFFTNumber::n4096;
  TSampleRate SampleRate = TSampleRate::n48000;
  std::function<void(LMyFFTDrawPhase*)> OnChange;

  // ---- Curves ----
  // Curve values are copied, never kept. The result tells whether a curve
  // with that id existed (its points are replaced, colour and style kept).
  bool FFTDraw(const double* x, const double* y, int count, int id, const QColor& color,
               TMyPlotStyle style);
  // Point i at X = i: the form the EQ windows use (4096 points, id 12).
  bool FFTDraw(const double* y, int count, int id, const QColor& color, TMyPlotStyle style);
  // The calculator's form; a style outside TMyPlotStyle draws a line.
  bool FFTDraw(const double* y, int count, int id, Rgb color, int style) override;
  // Point i at X = x0 + i * (x1 - x0) / (count - 1). Fewer than two points
  // or equal ends draw nothing and give false.
  bool FFTDraw(const double* y, int count, double x0, double x1, int id, const QColor& color,
               TMyPlotStyle style);
  bool RemovePlot(int id);
  bool SetPlotColor(const QColor& color, int id);
  bool SetPlotStyle(TMyPlotStyle style, int id);
  bool GetPlotStyle(TMyPlotStyle& style, int id) const;
  bool GetPlotColor(QColor& color, int id) const;
  bool GetPlotNumPoints(int& count, int id) const;
  // Copy the curve's NumPoints values into `values` (sized by the caller).
  bool GetPlotX(double* values, int id) const;
  bool GetPlotY(double* values, int id) const;
  void AssignPlot(const LMyFFTDrawPhase& other);
  void AssignPlotData(const LMyFFTDrawPhase& other);
  void AppendPlotData(const LMyFFTDrawPhase& other);
  void AssignPlotProperties(const LMyFFTDrawPhase& other);
  void SetXYMinMax(double xMin, double xMax, double yMin, double yMax);

  // ---- Geometry ----
  int GetPlotWidth() const { return plotPage_.Width(); }
  int GetPlotHeight() const { return plotPage_.Height(); }
  bool SetPlotWidth(int width);
  // Where the plot area lies on the component: pointer positions are mapped
  // through this origin, never through a fixed margin.
  QPoint PlotOrigin() const { return QPoint(plotPage_.Dest.left, plotPage_.Dest.top); }
  PixelRect PlotRect() const { return plotPage_.Dest; }
  // Plot value -> plot-page pixel (unrounded).
  double ScreenX(double x) const;
  double ScreenY(double y) const;
  double FFTScreenX(double x) const { return ScreenX(x); }
  double FFTScreenY(double y) const { return ScreenY(y); }
  // Component pixel -> plot value.
  double PlotX(double x) const;
  double PlotY(double y) const;
  // The horizontal domain position of a frequency: N log10(f) / log10(F).
  double DomainX(double frequency) const;

  // ---- Scaling ----
  void FindXMaxMin();
  void FindYMaxMin();
  void CompareMaxMin();
  void CalculateLogMaxMin();

  // ---- Paint pipeline and layout ----
  // The platform repaint: layout after a size change, then Redraw.
  void Paint();
  void Redraw();
  void DrawPlotsAndLabels();
  void DrawPlotsAndLabelsNoUpdate();
  void DrawAllPlots();
  void UpdatePaintPage(TPaintPage& page);
  void RedrawScreen();
  void ClearPlot();
  void ResizePaintPage();

  // ---- Drawing ----
  void DrawGrid();
  void DrawTicks();
  void DrawAxis();
  void DrawOnePlot(const TPlotListMember& curve);
  void DrawXAxisLabels();
  void DrawYAxisLabels();
  void DrawTitles();
  void DrawMouseCoord();
  // The read-out's lines for the pointer's last plot values: "x = " and
  // "y = " followed by MouseX and MouseY in the axes' label formats.
  std::array<QString, 2> MouseCoordLines() const;

  // ---- Pointer gestures ----
  // Not connected to the platform's pointer events: they run only when the
  // owner calls them (x, y in component pixels). A left press with exactly
  // Alt zooms, with exactly Ctrl draws a rubber band, with anything else
  // pans; the release ends the gesture and a band sets the bounds to its
  // corners. Moves change the view only while MouseControl is set, and never
  // before the plot area has a size. A zoom that would leave an axis no
  // width (equal or crossed bounds, a band of zero width or height) is
  // refused, so no transform ever divides by zero.
  virtual void MouseMove1(Qt::KeyboardModifiers shift, int x, int y);
  virtual void MouseDown1(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  virtual void MouseUp1(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  // Fits the view to the curves (with auto-scaling on) while MouseControl.
  virtual void DblClick1();
  bool Panning() const { return panning_; }
  bool Zooming() const { return zooming_; }
  bool RubberBanding() const { return rubberBanding_; }
  // The band as drawn, in component pixels; none while no band is drawn.
  std::optional<PixelRect> RubberBand() const { return rubberBand_; }

  // The vertical-axis labels the label drawer writes, with the plot value
  // each one belongs to and how it sits against that value's row.
  enum class LabelAnchor { Top, AboveRow, CentredOnRow };
  struct AxisLabel {
    double value;
    QString text;
    LabelAnchor anchor;
  };
  std::vector<AxisLabel> YAxisLabels() const;

  // ---- EQ overlay ----
  // Stores and places marker `index` (0..49; others ignored). kind: 0 numbered
  // square, 1 numbered circle, 2 "LPF" square, 3 "HPF" square.
  void DrawBlock(double y, double x, const QColor& color, int index, bool hidden, int kind);
  void DrawBlock(double y, double x, Rgb color, int index, bool hidden, int kind) override {
    DrawBlock(y, x, ToQColor(color), index, hidden, kind);
  }
  // type: the band's FilterBlockType.
  void SetBlockParameter(int index, double frequency, double gain, double q, int type) override;
  void SetBlockPosition(double sx, double sy, int index);
  // The marker's plot-page pixel as last placed; (0, 0) for an invalid index.
  QPoint GetBlockPos(int index) const;
  void DrawParam(int kind, double level, double x, float frequency, double q, const QColor& color);
  void DrawParam(int kind, double level, double x, float frequency, double q, Rgb color) override {
    DrawParam(kind, level, x, frequency, q, ToQColor(color));
  }
  // Copies up to 4096 values as the selected band's curve; kind is unused.
  void DrawCurveFill(int kind, const double* curve, int count) override;
  void SetCurveDisplay(bool show) override { curveDisplay_ = show; }
  void SetParameterDisplay(bool show) { parameterDisplay_ = show; }
  void DrawTextA(int x, int y, int size, const QColor& color, const QString& fontName,
                 const QString& text);
  void DrawLine(double x, const QColor& color, bool marker);
  void SetLineSize(int width);
  // The plot page, with the overlay, onto the surface.
  void UpdateCurvePage() { UpdatePaintPage(plotPage_); }

  bool CurveDisplay() const { return curveDisplay_; }
  bool ParameterDisplay() const { return parameterDisplay_; }
  bool LineVisible() const { return lineVisible_; }
  int LineScreenX() const { return lineScreenX_; }
  QString Text() const { return text_; }
  // The frequency of the band whose parameters and fill are shown.
  float ShownBandFrequency() const { return paramFrequency_; }
  // Where the free text starts on the plot page.
  QPoint TextPosition() const { return QPoint(textX_, textY_); }

  // ---- Pages and surface (read access for tests and tools) ----
  const TPaintPage& PlotPage() const { return plotPage_; }
  const TPaintPage& XLabelPage() const { return xLabelPage_; }
  const TPaintPage& YLabelPage() const { return yLabelPage_; }
  const TPaintPage& MouseCoordPage() const { return mouseCoordPage_; }
  // The component's pixels as last copied from the pages.
  const QImage& Surface() const { return surface_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 public:
  void setVisible(bool visible) override;

 private:
  struct OverlayMarker {
    double x = 0, y = 0;
    double frequency = 0, gain = 0, q = 0, type = 0;
    QColor color;
    QPoint pos;
    double screenX = 0, screenY = 0;
    bool hidden = false;
    int kind = 0;
  };

  void SetProperties();
  void Initialize();
  void RunLayoutPass();
  void LogBoundGuardX();
  void LogBoundGuardY();
  // Whether the pages are worth drawing: the control is not hidden and has
  // been painted once (shown, or Paint called). Until then the properties,
  // curves and markers are only recorded: a window created at start-up and
  // never opened spends nothing on pictures no one sees, and its first paint
  // draws everything.
  bool ControlVisible() const { return controlVisible_ && firstPaintDone_; }
  int LabelFrequencyCount() const;
  std::vector<std::pair<int, int>> FrequencyGridColumns() const;
  double DomainWidth() const;
  double DomainTopFrequency() const;
  void EnsureSurface();
  void PresentPage(const TPaintPage& page);
  // Gesture helpers (lmy_fft_draw_phase_gestures.cpp).
  bool PlotAreaHasSize() const { return plotPage_.Width() > 0 && plotPage_.Height() > 0; }
  void ApplyGestureBounds(double xMin, double xMax, double yMin, double yMax);
  void SetRubberBand(std::optional<PixelRect> band);
  void PaintRubberBand(QPainter& painter) const;

  // Overlay painters; `painter` draws in plot-page pixels.
  void PaintOverlay(QPainter& painter);
  void BlockPaint(QPainter& painter);
  void PaintMarker(QPainter& painter, int index, int penWidth);
  const QImage& MarkerSprite(bool circle, const QColor& color, int penWidth);
  void LinePaint(QPainter& painter);
  void TextPaint(QPainter& painter);
  void CuveDisplayPaint(QPainter& painter);
  void ShowParam(QPainter& painter, int kind, double level, double x, double frequency, double q,
                 const QColor& color, bool selectedBand);
  void PaintCurveFill(QPainter& painter);

  // Properties.
  bool autoRedraw_ = true;
  QColor axisColor_;
  TMyAxisStyle axisStyle_ = TMyAxisStyle::CenteredBox;
  TMyAxisFormat xAxisFormat_ = TMyAxisFormat::Linear;
  TMyAxisFormat yAxisFormat_ = TMyAxisFormat::Linear;
  bool showXLabel_ = true, showYLabel_ = true;
  bool yAutoScale_ = true, xAutoScale_ = true;
  double yLabelScale_ = 1.0;
  double yMax_ = 18, yMin_ = -18, xMax_ = 4130, xMin_ = 1030;
  bool showCoordinates_ = true;
  int yLabelPrecision_ = 5, xLabelPrecision_ = 4, xLabelDigits_ = 4, yLabelDigits_ = 4;
  TStringFloatFormat yLabelFormat_ = TStringFloatFormat::sffGeneral;
  TStringFloatFormat xLabelFormat_ = TStringFloatFormat::sffGeneral;
  int pointSize_ = 2;
  bool showVertGrid_ = true, showHorzGrid_ = true, showVertTicks_ = true, showHorzTicks_ = true;
  int vertTickLength_ = 0, horzTickLength_ = 0;
  int numVertGrid_ = 10, numHorzGrid_ = 11;
  QColor gridColor_;
  double mouseX_ = 0, mouseY_ = 0;
  bool showXTitle_ = false, showYTitle_ = false, showPlotTitle_ = false;
  QString xTitle_, yTitle_, yLabel_, plotTitle_;
  PlotFont plotTitleFont_, axisTitleFont_, axisLabelFont_, mouseCoordFont_;
  QColor color_ = Qt::black;
  bool controlVisible_ = true;

  // Private state.
  TPlotList plotList_;
  TPaintPage plotPage_, xLabelPage_, yLabelPage_, xTitlePage_, yTitlePage_, plotTitlePage_,
      rightMarginPage_, mouseCoordPage_;
  int lastWidth_ = 0, lastHeight_ = 0;
  double logXMin_ = 0, logXMax_ = 0, logYMin_ = 0, logYMax_ = 0;
  QImage surface_;
  bool painting_ = false;
  bool firstPaintDone_ = false;
  // The plot page's background (grid, ticks, axes) as last drawn, and what
  // it was drawn from.
  struct BackgroundKey {
    int width = -1, height = -1;
    QColor color, gridColor, axisColor;
    TMyAxisStyle axisStyle = TMyAxisStyle::None;
    TMyAxisFormat xFormat = TMyAxisFormat::Linear, yFormat = TMyAxisFormat::Linear;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0, logXMin = 0, logXMax = 0, logYMin = 0,
           logYMax = 0;
    int numHorzGrid = 0, numVertGrid = 0;
    bool showHorzGrid = false, showVertGrid = false, showHorzTicks = false, showVertTicks = false;
    int horzTickLength = 0, vertTickLength = 0;
    TFFTNumber fftNumber = TFFTNumber::n256;
    TSampleRate sampleRate = TSampleRate::n48000;
    friend bool operator==(const BackgroundKey&, const BackgroundKey&) = default;
  };
  BackgroundKey CurrentBackgroundKey() const;
  QImage background_;
  BackgroundKey backgroundKey_;
  // The ranges the axis labels were last written for (NaN: not yet).
  struct {
    double xMin = std::numeric_limits<double>::quiet_NaN(), xMax = xMin, yMin = xMin, yMax = xMin;
  } labelRange_;
  // Pointer-gesture state.
  int lastMouseX_ = 0, lastMouseY_ = 0;
  int bandAnchorX_ = 0, bandAnchorY_ = 0;
  bool panning_ = false, zooming_ = false, rubberBanding_ = false;
  std::optional<PixelRect> rubberBand_;
  bool fullPaintDue_ = true;  // the next platform repaint rebuilds everything

  // Overlay state.
  std::array<OverlayMarker, kMarkerCount> markers_{};
  bool curveDisplay_ = false;
  int paramKind_ = 0;
  double paramLevel_ = 0;
  double paramX_ = 0;
  float paramFrequency_ = 0;
  double paramQ_ = 0;
  QColor paramColor_;
  std::vector<double> curveCopy_ = std::vector<double>(kCurvePoints, 0.0);
  std::vector<QPointF> fillPoints_;
  struct MarkerShape {
    bool circle;
    QColor color;
    int penWidth;
    QImage image;
  };
  std::deque<MarkerShape> markerShapes_;
  bool parameterDisplay_ = false;
  double lineX_ = 0;
  int lineScreenX_ = 0;
  QColor lineColor_;
  bool lineMarker_ = false;
  bool lineVisible_ = false;
  int lineSize_ = 1;
  int textX_ = 0, textY_ = 0, textSize_ = 0;
  QString textFont_;
  QColor textColor_;
  QString text_;
};
