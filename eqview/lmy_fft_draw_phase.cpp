// Properties, curve list, transforms, scaling, layout and the paint pipeline
// of the response plot. The drawers are in lmy_fft_draw_phase_drawing.cpp,
// the EQ overlay in eq_overlay.cpp.
#include "eqview/lmy_fft_draw_phase.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

#include "eqview/pixel_math.h"

namespace {
const QColor kLime(0, 255, 0);

bool Finite(double v) { return std::isfinite(v); }
}  // namespace

// The widget paints every pixel from its own surface, so Qt is told to skip erasing the
// background. SetProperties must run first, because Initialize hands the fonts it stores to the
// pages.
LMyFFTDrawPhase::LMyFFTDrawPhase(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  SetProperties();
  Initialize();
}

LMyFFTDrawPhase::~LMyFFTDrawPhase() = default;

void LMyFFTDrawPhase::SetProperties() {
  // Defaults for a bare plot; callers such as ApplyEqPlotForm then change many of them through the
  // setters, which redraw.
  autoRedraw_ = true;
  axisColor_ = QColor(0, 140, 0);
  axisStyle_ = TMyAxisStyle::CenteredBox;
  xAxisFormat_ = yAxisFormat_ = TMyAxisFormat::Linear;
  showXLabel_ = showYLabel_ = true;
  yAutoScale_ = xAutoScale_ = true;
  yLabelScale_ = 1.0;
  yMax_ = 18;
  yMin_ = -18;
  xMax_ = 4130;
  xMin_ = 1030;
  showCoordinates_ = true;
  yLabelPrecision_ = 5;
  xLabelPrecision_ = 4;
  xLabelDigits_ = yLabelDigits_ = 4;
  yLabelFormat_ = xLabelFormat_ = TStringFloatFormat::sffGeneral;
  pointSize_ = 2;
  MouseControl = true;
  showVertGrid_ = showHorzGrid_ = showVertTicks_ = showHorzTicks_ = true;
  vertTickLength_ = horzTickLength_ = 0;
  numVertGrid_ = 10;
  numHorzGrid_ = 11;
  gridColor_ = QColor(0, 72, 0);
  showXTitle_ = showYTitle_ = showPlotTitle_ = false;
  xTitle_ = "Frequency ";
  yTitle_ = "dB";
  yLabel_ = "dB";
  plotTitle_ = "Frequency Response";
  plotTitleFont_.color = kLime;
  axisTitleFont_.color = kLime;
  axisLabelFont_.color = QColor(255, 255, 0);
  mouseCoordFont_.color = kLime;
  FFTNuimber = TFFTNumber::n4096;
  SampleRate = TSampleRate::n48000;
  // Because of this resize, a new plot is 500 x 250 until its parent or a geometry call sets
  // another size.
  resize(500, 250);
  color_ = Qt::black;
  lastWidth_ = lastHeight_ = 0;
  mouseX_ = mouseY_ = 0;
  panning_ = zooming_ = rubberBanding_ = false;
  lineVisible_ = false;
  text_.clear();
  curveDisplay_ = false;
}

void LMyFFTDrawPhase::Initialize() {
  // Drops every curve and gives all eight pages a fresh state; the six pages that draw text then
  // get the stored fonts again.
  plotList_.Clear();
  for (TPaintPage* page : {&plotPage_, &xLabelPage_, &yLabelPage_, &xTitlePage_, &yTitlePage_,
                           &plotTitlePage_, &rightMarginPage_, &mouseCoordPage_})
    *page = TPaintPage();
  xLabelPage_.SetFont(axisLabelFont_);
  yLabelPage_.SetFont(axisLabelFont_);
  plotTitlePage_.SetFont(plotTitleFont_);
  xTitlePage_.SetFont(axisTitleFont_);
  yTitlePage_.SetFont(axisTitleFont_);
  mouseCoordPage_.SetFont(mouseCoordFont_);
}

void LMyFFTDrawPhase::setVisible(bool visible) {
  // Stored before QWidget::setVisible, which can deliver the show or hide event synchronously.
  controlVisible_ = visible;
  QWidget::setVisible(visible);
}

// ---------------------------------------------------------------- setters

void LMyFFTDrawPhase::Change() {
  // Calls the OnChange callback, if one is set, with this plot.
  if (OnChange) OnChange(this);
}

void LMyFFTDrawPhase::SetAxisColor(const QColor& color) {
  // Redraws only the axis lines into the plot page, even with autoRedraw_ off; the page reaches
  // the screen at its next presentation.
  axisColor_ = color;
  DrawAxis();
}

void LMyFFTDrawPhase::SetAxisStyle(TMyAxisStyle style) {
  axisStyle_ = style;
  if (autoRedraw_) DrawPlotsAndLabels();
}

void LMyFFTDrawPhase::SetYAxisFormat(TMyAxisFormat format) {
  yAxisFormat_ = format;
  // The bounds are recomputed (on an autoscaled axis only) before the log guard, because curve
  // data can give zero or negative bounds that a logarithm cannot take. Example: fixed bounds
  // -18..18 switched to Log become 1.8..18.
  FindYMaxMin();
  if (format == TMyAxisFormat::Log) LogBoundGuardY();
  if (autoRedraw_) DrawPlotsAndLabels();
}

void LMyFFTDrawPhase::SetXAxisFormat(TMyAxisFormat format) {
  xAxisFormat_ = format;
  FindXMaxMin();
  if (format == TMyAxisFormat::Log) LogBoundGuardX();
  if (autoRedraw_) DrawPlotsAndLabels();
}

void LMyFFTDrawPhase::SetYLabelFormat(TStringFloatFormat format) {
  // The width of the label texts depends on format, precision and digits (see WidestProbe), so
  // these setters go through SetShowYLabel or SetShowXLabel to run a new layout pass and redraw.
  yLabelFormat_ = format;
  SetShowYLabel(showYLabel_);
}

void LMyFFTDrawPhase::SetXLabelFormat(TStringFloatFormat format) {
  xLabelFormat_ = format;
  SetShowXLabel(showXLabel_);
}

void LMyFFTDrawPhase::SetYLabelPrecision(int precision) {
  yLabelPrecision_ = precision;
  SetShowYLabel(showYLabel_);
}

void LMyFFTDrawPhase::SetXLabelPrecision(int precision) {
  xLabelPrecision_ = precision;
  SetShowXLabel(showXLabel_);
}

void LMyFFTDrawPhase::SetYLabelDigits(int digits) {
  yLabelDigits_ = digits;
  SetShowYLabel(showYLabel_);
}

void LMyFFTDrawPhase::SetXLabelDigits(int digits) {
  xLabelDigits_ = digits;
  SetShowXLabel(showXLabel_);
}

void LMyFFTDrawPhase::SetShowXLabel(bool show) {
  showXLabel_ = show;
  // Showing or hiding a label band changes the plot area, so the pages are laid out again before
  // anything is drawn.
  ResizePaintPage();
  if (autoRedraw_) Redraw();
}

void LMyFFTDrawPhase::SetShowYLabel(bool show) {
  showYLabel_ = show;
  ResizePaintPage();
  if (autoRedraw_) Redraw();
}

void LMyFFTDrawPhase::SetShowCoordinates(bool show) {
  showCoordinates_ = show;
  if (ControlVisible() && autoRedraw_) {
    // Only the read-out page is cleared and presented; the curves are then redrawn into the plot
    // page.
    mouseCoordPage_.Clear(color_);
    UpdatePaintPage(mouseCoordPage_);
    DrawAllPlots();
  }
}

void LMyFFTDrawPhase::SetYAutoScale(bool on) {
  yAutoScale_ = on;
  // Turning autoscale off keeps the current bounds; turning it on replaces them at once with the
  // curves' extremes.
  FindYMaxMin();
  if (autoRedraw_) DrawPlotsAndLabels();
}

void LMyFFTDrawPhase::SetXAutoScale(bool on) {
  xAutoScale_ = on;
  FindXMaxMin();
  if (autoRedraw_) DrawPlotsAndLabels();
}

void LMyFFTDrawPhase::SetYLabelScale(double scale) {
  if (!Finite(scale)) return;
  yLabelScale_ = scale;
  if (autoRedraw_) DrawPlotsAndLabels();
}

void LMyFFTDrawPhase::SetYMax(double value) {
  // A non-finite bound is ignored. Equal bounds are widened by CompareMaxMin: SetYMax(-18) with
  // yMin_ at -18 on a linear axis sets yMax_ to -17.
  if (!Finite(value)) return;
  yMax_ = value;
  CompareMaxMin();
  CalculateLogMaxMin();
  if (autoRedraw_) DrawPlotsAndLabels();
}

void LMyFFTDrawPhase::SetYMin(double value) {
  if (!Finite(value)) return;
  yMin_ = value;
  CompareMaxMin();
  CalculateLogMaxMin();
  if (autoRedraw_) DrawPlotsAndLabels();
}

void LMyFFTDrawPhase::SetXMax(double value) {
  if (!Finite(value)) return;
  xMax_ = value;
  CompareMaxMin();
  CalculateLogMaxMin();
  if (autoRedraw_) DrawPlotsAndLabels();
}

void LMyFFTDrawPhase::SetXMin(double value) {
  if (!Finite(value)) return;
  xMin_ = value;
  CompareMaxMin();
  CalculateLogMaxMin();
  if (autoRedraw_) DrawPlotsAndLabels();
}

void LMyFFTDrawPhase::SetPointSize(int size) {
  // Point size is clamped to 1..10 pixels, and the tick lengths to 0 up to the widget's width or
  // height.
  pointSize_ = std::clamp(size, 1, 10);
  if (autoRedraw_) DrawAllPlots();
}

void LMyFFTDrawPhase::SetShowHorzGrid(bool show) {
  showHorzGrid_ = show;
  if (autoRedraw_) DrawAllPlots();
}

void LMyFFTDrawPhase::SetShowVertGrid(bool show) {
  showVertGrid_ = show;
  if (autoRedraw_) DrawAllPlots();
}

void LMyFFTDrawPhase::SetShowHorzTicks(bool show) {
  showHorzTicks_ = show;
  if (autoRedraw_) DrawAllPlots();
}

void LMyFFTDrawPhase::SetShowVertTicks(bool show) {
  showVertTicks_ = show;
  if (autoRedraw_) DrawAllPlots();
}

void LMyFFTDrawPhase::SetHorzTickLength(int length) {
  horzTickLength_ = std::clamp(length, 0, std::max(0, width()));
  if (autoRedraw_) DrawAllPlots();
}

void LMyFFTDrawPhase::SetVertTickLength(int length) {
  vertTickLength_ = std::clamp(length, 0, std::max(0, height()));
  if (autoRedraw_) DrawAllPlots();
}

void LMyFFTDrawPhase::SetNumHorzGrid(int count) {
  // A negative grid count becomes 0.
  numHorzGrid_ = std::max(0, count);
  if (autoRedraw_) DrawPlotsAndLabels();
}

void LMyFFTDrawPhase::SetNumVertGrid(int count) {
  numVertGrid_ = std::max(0, count);
  if (autoRedraw_) DrawPlotsAndLabels();
}

void LMyFFTDrawPhase::SetGridColor(const QColor& color) {
  gridColor_ = color;
  if (autoRedraw_) DrawAllPlots();
}

void LMyFFTDrawPhase::SetAutoRedraw(bool on) {
  // Switching it on redraws at once, so changes made while it was off reach the pages.
  autoRedraw_ = on;
  if (on) Redraw();
}

void LMyFFTDrawPhase::SetShowXTitle(bool show) {
  showXTitle_ = show;
  ResizePaintPage();
  if (autoRedraw_) Redraw();
}

void LMyFFTDrawPhase::SetShowYTitle(bool show) {
  showYTitle_ = show;
  ResizePaintPage();
  if (autoRedraw_) Redraw();
}

void LMyFFTDrawPhase::SetShowPlotTitle(bool show) {
  showPlotTitle_ = show;
  ResizePaintPage();
  if (autoRedraw_) Redraw();
}

void LMyFFTDrawPhase::SetXTitle(const QString& text) {
  xTitle_ = text;
  if (autoRedraw_) DrawTitles();
}

void LMyFFTDrawPhase::SetYTitle(const QString& text) {
  yTitle_ = text;
  ResizePaintPage();
  if (autoRedraw_) DrawTitles();
}

void LMyFFTDrawPhase::SetYLabel(const QString& text) {
  yLabel_ = text;
  ResizePaintPage();
  if (autoRedraw_) DrawPlotsAndLabels();
}

void LMyFFTDrawPhase::SetPlotTitle(const QString& text) {
  plotTitle_ = text;
  if (autoRedraw_) DrawTitles();
}

void LMyFFTDrawPhase::SetPlotTitleFont(const PlotFont& font) {
  // The font goes both into the stored value and into its page; the bands' sizes come from the
  // font metrics, so the layout is redone.
  plotTitleFont_ = font;
  plotTitlePage_.SetFont(font);
  ResizePaintPage();
  if (autoRedraw_) Redraw();
}

void LMyFFTDrawPhase::SetAxisTitleFont(const PlotFont& font) {
  axisTitleFont_ = font;
  xTitlePage_.SetFont(font);
  yTitlePage_.SetFont(font);
  ResizePaintPage();
  if (autoRedraw_) Redraw();
}

void LMyFFTDrawPhase::SetAxisLabelFont(const PlotFont& font) {
  axisLabelFont_ = font;
  xLabelPage_.SetFont(font);
  yLabelPage_.SetFont(font);
  ResizePaintPage();
  if (autoRedraw_) Redraw();
}

void LMyFFTDrawPhase::SetMouseCoordFont(const PlotFont& font) {
  mouseCoordFont_ = font;
  mouseCoordPage_.SetFont(font);
  ResizePaintPage();
  if (autoRedraw_) DrawPlotsAndLabels();
}

// ---------------------------------------------------------------- curves

bool LMyFFTDrawPhase::FFTDraw(const double* x, const double* y, int count, int id,
                              const QColor& color, TMyPlotStyle style) {
  // Returns SetPlot's result for this id, passed through unchanged.
  const bool existed = plotList_.SetPlot(x, y, count, id, color, style);
  // The bounds follow the new data only on autoscaled axes; on a fixed axis both calls return at
  // once.
  FindXMaxMin();
  FindYMaxMin();
  if (autoRedraw_) {
    DrawAllPlots();
    // A new curve moves the axis labels only when it moves the ranges (by
    // autoscaling); a curve redrawn as the pointer drags a band leaves them.
    if (xMin_ != labelRange_.xMin || xMax_ != labelRange_.xMax) DrawXAxisLabels();
    if (yMin_ != labelRange_.yMin || yMax_ != labelRange_.yMax) DrawYAxisLabels();
  }
  return existed;
}

bool LMyFFTDrawPhase::FFTDraw(const double* y, int count, int id, const QColor& color,
                              TMyPlotStyle style) {
  // The x values are the indices 0..count-1; a negative count gives no points.
  std::vector<double> x(static_cast<std::size_t>(std::max(0, count)));
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = static_cast<double>(i);
  return FFTDraw(x.data(), y, count, id, color, style);
}

bool LMyFFTDrawPhase::FFTDraw(const double* y, int count, int id, Rgb color, int style) {
  // A style number outside the enum's range is drawn as a line.
  const bool known = style >= 0 && style <= static_cast<int>(TMyPlotStyle::LineOpenPoints);
  return FFTDraw(y, count, id, ToQColor(color),
                 known ? static_cast<TMyPlotStyle>(style) : TMyPlotStyle::Line);
}

bool LMyFFTDrawPhase::FFTDraw(const double* y, int count, double x0, double x1, int id,
                              const QColor& color, TMyPlotStyle style) {
  // A single point or equal ends span nothing to spread the points over:
  // nothing is stored or drawn.
  if (count < 2 || x0 == x1 || !Finite(x0) || !Finite(x1)) return false;
  std::vector<double> x(static_cast<std::size_t>(count));
  // Example: count 5 from 0 to 8 gives step 2 and x = 0, 2, 4, 6, 8.
  const double step = (x1 - x0) / (count - 1);
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = x0 + static_cast<double>(i) * step;
  return FFTDraw(x.data(), y, count, id, color, style);
}

bool LMyFFTDrawPhase::RemovePlot(int id) {
  if (!plotList_.Remove(id)) return false;
  FindXMaxMin();
  FindYMaxMin();
  // The pages are redrawn but neither presented nor scheduled for repaint; the caller has to
  // present them.
  if (autoRedraw_) DrawPlotsAndLabelsNoUpdate();
  return true;
}

bool LMyFFTDrawPhase::SetPlotColor(const QColor& color, int id) {
  TPlotListMember* curve = plotList_.Find(id);
  if (curve == nullptr) return false;
  curve->Color = color;
  // The changed curve is drawn over the current page whatever autoRedraw_ says, and every page is
  // then presented.
  DrawOnePlot(*curve);
  RedrawScreen();
  return true;
}

bool LMyFFTDrawPhase::SetPlotStyle(TMyPlotStyle style, int id) {
  TPlotListMember* curve = plotList_.Find(id);
  if (curve == nullptr) return false;
  curve->Style = style;
  // The style change, unlike the colour change, redraws only with autoRedraw_ on.
  if (autoRedraw_) DrawAllPlots();
  return true;
}

bool LMyFFTDrawPhase::GetPlotStyle(TMyPlotStyle& style, int id) const {
  const TPlotListMember* curve = plotList_.Find(id);
  if (curve == nullptr) return false;
  style = curve->Style;
  return true;
}

bool LMyFFTDrawPhase::GetPlotColor(QColor& color, int id) const {
  const TPlotListMember* curve = plotList_.Find(id);
  if (curve == nullptr) return false;
  color = curve->Color;
  return true;
}

bool LMyFFTDrawPhase::GetPlotNumPoints(int& count, int id) const {
  const TPlotListMember* curve = plotList_.Find(id);
  if (curve == nullptr) return false;
  count = curve->NumPoints;
  return true;
}

bool LMyFFTDrawPhase::GetPlotX(double* values, int id) const {
  const TPlotListMember* curve = plotList_.Find(id);
  if (curve == nullptr || values == nullptr) return false;
  // The caller's buffer must have room for all of the curve's X values; GetPlotNumPoints gives the
  // count.
  std::copy(curve->X.begin(), curve->X.end(), values);
  return true;
}

bool LMyFFTDrawPhase::GetPlotY(double* values, int id) const {
  const TPlotListMember* curve = plotList_.Find(id);
  if (curve == nullptr || values == nullptr) return false;
  std::copy(curve->Y.begin(), curve->Y.end(), values);
  return true;
}

void LMyFFTDrawPhase::AssignPlot(const LMyFFTDrawPhase& other) {
  if (&other == this) return;
  // Initialize wipes the curves and resets the pages before the copy, so no curve or layout of
  // this plot survives.
  Initialize();
  plotList_ = other.plotList_;
  AssignPlotProperties(other);
  FindXMaxMin();
  FindYMaxMin();
  ResizePaintPage();
  if (autoRedraw_) Redraw();
}

void LMyFFTDrawPhase::AssignPlotData(const LMyFFTDrawPhase& other) {
  // Copying onto itself skips only the copy; ranges, layout and drawing are still redone.
  if (&other != this) plotList_ = other.plotList_;
  FindXMaxMin();
  FindYMaxMin();
  ResizePaintPage();
  if (autoRedraw_) Redraw();
}

void LMyFFTDrawPhase::AppendPlotData(const LMyFFTDrawPhase& other) {
  plotList_.Append(other.plotList_);
  FindXMaxMin();
  FindYMaxMin();
  ResizePaintPage();
  if (autoRedraw_) Redraw();
}

void LMyFFTDrawPhase::AssignPlotProperties(const LMyFFTDrawPhase& o) {
  // Values are copied field by field without going through the setters, so nothing redraws until
  // the single Redraw at the end; the pages get the copied fonts directly.
  if (&o == this) return;
  autoRedraw_ = o.autoRedraw_;
  axisColor_ = o.axisColor_;
  axisStyle_ = o.axisStyle_;
  xAxisFormat_ = o.xAxisFormat_;
  yAxisFormat_ = o.yAxisFormat_;
  showXLabel_ = o.showXLabel_;
  showYLabel_ = o.showYLabel_;
  yAutoScale_ = o.yAutoScale_;
  xAutoScale_ = o.xAutoScale_;
  yLabelScale_ = o.yLabelScale_;
  yMax_ = o.yMax_;
  yMin_ = o.yMin_;
  xMax_ = o.xMax_;
  xMin_ = o.xMin_;
  logXMin_ = o.logXMin_;
  logXMax_ = o.logXMax_;
  logYMin_ = o.logYMin_;
  logYMax_ = o.logYMax_;
  showCoordinates_ = o.showCoordinates_;
  yLabelPrecision_ = o.yLabelPrecision_;
  xLabelPrecision_ = o.xLabelPrecision_;
  xLabelDigits_ = o.xLabelDigits_;
  yLabelDigits_ = o.yLabelDigits_;
  yLabelFormat_ = o.yLabelFormat_;
  xLabelFormat_ = o.xLabelFormat_;
  pointSize_ = o.pointSize_;
  MouseControl = o.MouseControl;
  showVertGrid_ = o.showVertGrid_;
  showHorzGrid_ = o.showHorzGrid_;
  showVertTicks_ = o.showVertTicks_;
  showHorzTicks_ = o.showHorzTicks_;
  vertTickLength_ = o.vertTickLength_;
  horzTickLength_ = o.horzTickLength_;
  numVertGrid_ = o.numVertGrid_;
  numHorzGrid_ = o.numHorzGrid_;
  gridColor_ = o.gridColor_;
  showXTitle_ = o.showXTitle_;
  showYTitle_ = o.showYTitle_;
  showPlotTitle_ = o.showPlotTitle_;
  xTitle_ = o.xTitle_;
  yTitle_ = o.yTitle_;
  yLabel_ = o.yLabel_;
  plotTitle_ = o.plotTitle_;
  plotTitleFont_ = o.plotTitleFont_;
  axisTitleFont_ = o.axisTitleFont_;
  axisLabelFont_ = o.axisLabelFont_;
  mouseCoordFont_ = o.mouseCoordFont_;
  plotTitlePage_.SetFont(plotTitleFont_);
  xTitlePage_.SetFont(axisTitleFont_);
  yTitlePage_.SetFont(axisTitleFont_);
  xLabelPage_.SetFont(axisLabelFont_);
  yLabelPage_.SetFont(axisLabelFont_);
  mouseCoordPage_.SetFont(mouseCoordFont_);
  FFTNuimber = o.FFTNuimber;
  if (autoRedraw_) Redraw();
}

void LMyFFTDrawPhase::SetXYMinMax(double xMin, double xMax, double yMin, double yMax) {
  // A single non-finite value drops the whole call, and no bound changes.
  if (!Finite(xMin) || !Finite(xMax) || !Finite(yMin) || !Finite(yMax)) return;
  xMin_ = xMin;
  xMax_ = xMax;
  yMin_ = yMin;
  yMax_ = yMax;
  CalculateLogMaxMin();
  CompareMaxMin();
  // Equal bounds are widened after their logarithms were taken: take them
  // again, or a logarithmic axis would divide by a zero width.
  CalculateLogMaxMin();
  if (autoRedraw_) DrawPlotsAndLabels();
}

bool LMyFFTDrawPhase::SetPlotWidth(int width) {
  // Always reports success.
  plotPage_.SetBitmapWidth(width);
  return true;
}

// ---------------------------------------------------------------- transforms

double LMyFFTDrawPhase::DomainWidth() const { return 256.0 * (1 << static_cast<int>(FFTNuimber)); }

// 24000 Hz for each step of the SampleRate enum, counting from one.
double LMyFFTDrawPhase::DomainTopFrequency() const {
  return 24000.0 * (static_cast<int>(SampleRate) + 1);
}

double LMyFFTDrawPhase::DomainX(double frequency) const {
  // Logarithmic mapping: 1 Hz lands on 0 and DomainTopFrequency() lands on DomainWidth().
  return DomainWidth() * std::log10(frequency) / std::log10(DomainTopFrequency());
}

double LMyFFTDrawPhase::ScreenX(double x) const {
  // Returns a position inside the plot page, without its Dest offset. Linear example: width 500,
  // bounds 966..3940 and x = 2453 give 250. On a log axis a non-positive x is placed one decade
  // left of xMin_, outside the page.
  const double w = plotPage_.Width();
  if (xAxisFormat_ == TMyAxisFormat::Linear) return w * (x - xMin_) / (xMax_ - xMin_);
  const double lx = x > 0 ? std::log10(x) : std::log10(xMin_ * 0.1);
  return w * (lx - logXMin_) / (logXMax_ - logXMin_);
}

double LMyFFTDrawPhase::ScreenY(double y) const {
  const double h = plotPage_.Height();
  // Rows run downward, so yMax_ maps to 0 and yMin_ to the page height.
  if (yAxisFormat_ == TMyAxisFormat::Linear) return h - h * (y - yMin_) / (yMax_ - yMin_);
  const double ly = y > 0 ? std::log10(y) : std::log10(yMin_ * 0.1);
  return h - h * (ly - logYMin_) / (logYMax_ - logYMin_);
}

double LMyFFTDrawPhase::PlotX(double x) const {
  const double w = plotPage_.Width();
  // PlotX and PlotY invert ScreenX and ScreenY but take widget coordinates: the page's Dest offset
  // is subtracted first.
  if (w <= 0) return xMin_;  // no plot area yet: no pixel stands for a value
  const double dx = x - plotPage_.Dest.left;
  if (xAxisFormat_ == TMyAxisFormat::Linear) return xMin_ + dx * (xMax_ - xMin_) / w;
  return std::pow(10.0, logXMin_ + dx * (logXMax_ - logXMin_) / w);
}

double LMyFFTDrawPhase::PlotY(double y) const {
  const double h = plotPage_.Height();
  if (h <= 0) return yMin_;
  const double dy = plotPage_.Dest.top + h - y;
  if (yAxisFormat_ == TMyAxisFormat::Linear) return yMin_ + dy * (yMax_ - yMin_) / h;
  return std::pow(10.0, logYMin_ + dy * (logYMax_ - logYMin_) / h);
}

// ---------------------------------------------------------------- scaling

void LMyFFTDrawPhase::FindYMaxMin() {
  // Without autoscale the bounds stay as last set. With no curve holding a value the range falls
  // back to -1..1; otherwise it spans every value of every curve, and is then widened and its
  // logarithms recomputed.
  if (!yAutoScale_) return;
  const auto& curves = plotList_.Members();
  const auto first = std::find_if(curves.begin(), curves.end(), [](auto& c) { return !c.Y.empty(); });
  if (first == curves.end()) {
    yMax_ = 1;
    yMin_ = -1;
  } else {
    yMax_ = yMin_ = first->Y[0];
    for (const auto& c : curves)
      for (double v : c.Y) {
        if (v > yMax_) yMax_ = v;
        if (v < yMin_) yMin_ = v;
      }
  }
  CompareMaxMin();
  CalculateLogMaxMin();
}

void LMyFFTDrawPhase::FindXMaxMin() {
  if (!xAutoScale_) return;
  const auto& curves = plotList_.Members();
  const auto first = std::find_if(curves.begin(), curves.end(), [](auto& c) { return !c.X.empty(); });
  if (first == curves.end()) {
    xMax_ = 1;
    xMin_ = -1;
  } else {
    xMax_ = xMin_ = first->X[0];
    for (const auto& c : curves)
      for (double v : c.X) {
        if (v > xMax_) xMax_ = v;
        if (v < xMin_) xMin_ = v;
      }
  }
  CompareMaxMin();
  CalculateLogMaxMin();
}

void LMyFFTDrawPhase::CompareMaxMin() {
  // Equal bounds would make ScreenX and ScreenY divide by zero: a linear axis gains 1 at the top,
  // and a log axis gets a maximum ten times the minimum, so 5 and 5 become 5 and 50.
  if (yMax_ == yMin_) yMax_ = yAxisFormat_ == TMyAxisFormat::Linear ? yMax_ + 1 : yMin_ * 10;
  if (xMax_ == xMin_) xMax_ = xAxisFormat_ == TMyAxisFormat::Linear ? xMax_ + 1 : xMin_ * 10;
}

void LMyFFTDrawPhase::CalculateLogMaxMin() {
  // Only log axes are touched. A non-positive maximum becomes 10; a non-positive minimum becomes a
  // tenth of the maximum on x and a hundredth on y.
  if (xAxisFormat_ == TMyAxisFormat::Log) {
    if (xMax_ <= 0) xMax_ = 10;
    if (xMin_ <= 0) xMin_ = xMax_ * 0.1;
    logXMax_ = std::log10(xMax_);
    logXMin_ = std::log10(xMin_);
  }
  if (yAxisFormat_ == TMyAxisFormat::Log) {
    if (yMax_ <= 0) yMax_ = 10;
    if (yMin_ <= 0) yMin_ = yMax_ * 0.01;
    logYMax_ = std::log10(yMax_);
    logYMin_ = std::log10(yMin_);
  }
}

void LMyFFTDrawPhase::LogBoundGuardX() {
  // Both bounds non-positive give 1..10; a non-positive minimum alone becomes a tenth of the
  // maximum.
  if (xMax_ <= 0) {
    xMax_ = 10;
    xMin_ = 1;
  } else if (xMin_ <= 0) {
    xMin_ = xMax_ * 0.1;
  }
  logXMin_ = std::log10(xMin_);
  logXMax_ = std::log10(xMax_);
}

void LMyFFTDrawPhase::LogBoundGuardY() {
  if (yMax_ <= 0) {
    yMax_ = 10;
    yMin_ = 1;
  } else if (yMin_ <= 0) {
    yMin_ = yMax_ * 0.1;
  }
  logYMin_ = std::log10(yMin_);
  logYMax_ = std::log10(yMax_);
}

// ---------------------------------------------------------------- layout

namespace {
struct LayoutResult {
  int top, bottom, left;
};

// π times each power of ten from 1e-100 to 1e100 gives every exponent length and, through π's
// digits, a full mantissa, so the widest of the 201 texts stands for the widest label.
int MeasureWidestProbe(const QFontMetrics& metrics, const QString& prefix,
                       TStringFloatFormat format, int precision, int digits) {
  int widest = 0;
  for (int e = -100; e <= 100; ++e) {
    const std::string text = FormatFloat(std::numbers::pi * std::pow(10.0, e), format, precision, digits);
    widest = std::max(widest, metrics.horizontalAdvance(prefix + QString::fromStdString(text)));
  }
  return widest;
}

// The widest label text of a font and number format. Measuring 201 texts is
// the dearest step of a layout pass, and every plot of the program (one per
// EQ window) lays itself out several times while it is set up with the same
// fonts and formats: each answer is measured once per run.
int WidestProbe(const QFont& font, const QString& prefix, TStringFloatFormat format, int precision,
                int digits) {
  // The cache is shared by every plot and keeps its entries for the whole run; the font enters the
  // key through QFont::key().
  static std::map<std::tuple<QString, QString, int, int, int>, int> known;
  const auto key = std::make_tuple(font.key(), prefix, static_cast<int>(format), precision, digits);
  const auto found = known.find(key);
  if (found != known.end()) return found->second;
  const int widest = MeasureWidestProbe(QFontMetrics(font), prefix, format, precision, digits);
  known.emplace(key, widest);
  return widest;
}
}  // namespace

void LMyFFTDrawPhase::ResizePaintPage() {
  // The surface exists only once a paint has happened; before that only the pages are laid out.
  if (firstPaintDone_) EnsureSurface();
  RunLayoutPass();
}

void LMyFFTDrawPhase::RunLayoutPass() {
  const int w = width();
  const int h = height();
  auto pass = [&]() -> LayoutResult {
    // left starts at -30, so with the y labels shown the label band is the widest probe text minus
    // 26 pixels.
    int left = -30, top = 0, bottom = h, xTitleTop = h, yTitleWidth = 0;
    if (showXLabel_) {
      xLabelPage_.SetFont(axisLabelFont_);
      const QFontMetrics m(axisLabelFont_.ToQFont());
      // A text's height is the font's; the whole difference is truncated,
      // not the label band's height alone.
      bottom = TruncPixel(bottom - 1.2 * m.height());
    }
    if (showXTitle_) {
      xTitlePage_.SetFont(axisTitleFont_);
      const int th = QFontMetrics(axisTitleFont_.ToQFont()).height();
      bottom -= 2 * th;
      xTitleTop -= 2 * th;
    }
    if (showYLabel_) {
      yLabelPage_.SetFont(axisLabelFont_);
      // The band's width uses the larger precision and digit counts of the two axes.
      left += WidestProbe(axisLabelFont_.ToQFont(), QString(), xLabelFormat_,
                          std::max(xLabelPrecision_, yLabelPrecision_),
                          std::max(xLabelDigits_, yLabelDigits_)) +
              4;
    }
    if (showYTitle_) {
      yTitlePage_.SetFont(axisTitleFont_);
      const int th = QFontMetrics(axisTitleFont_.ToQFont()).height();
      left += 2 * th;
      yTitleWidth = 2 * th;
    }
    if (showPlotTitle_) {
      plotTitlePage_.SetFont(plotTitleFont_);
      top = 2 * QFontMetrics(plotTitleFont_.ToQFont()).height();
    } else {
      // Without a plot title the plot area still starts 10 pixels down.
      top = 10;
    }
    if (showCoordinates_) {
      mouseCoordPage_.SetFont(mouseCoordFont_);
      const QFontMetrics m(mouseCoordFont_.ToQFont());
      const int cw = WidestProbe(mouseCoordFont_.ToQFont(), "x = ", yLabelFormat_, yLabelPrecision_,
                                 yLabelDigits_);
      const int ch = 2 * m.height() + 10;
      // The read-out box sits at the top right, 5 pixels from the edge; it is as wide as the
      // widest "x = " label and two text lines plus 8 pixels tall.
      mouseCoordPage_.SetBounds(w - cw - 5, top + 4, w - 5, top + ch + 2);
    }
    // When the plot area would be empty or would start past the right edge, the pages keep their
    // previous bounds.
    if (top < bottom && left < w) {
      const int right = w - kRightMargin;
      plotPage_.SetBounds(left, top, right, bottom);
      xLabelPage_.SetBounds(left, bottom, right, xTitleTop);
      xTitlePage_.SetBounds(left, xTitleTop, right, h);
      yLabelPage_.SetBounds(yTitleWidth, top, left, h);
      yTitlePage_.SetBounds(0, top, yTitleWidth, h);
      plotTitlePage_.SetBounds(0, 0, right, top);
      rightMarginPage_.SetBounds(right, 0, w, h);
    }
    return {top, bottom, left};
  };

  LayoutResult r = pass();
  // If the titles and x labels leave no height, they are switched off and the pass repeated; the y
  // labels and title are treated the same way if they leave no width. The show flags stay off
  // afterwards.
  if (r.top > r.bottom && (showPlotTitle_ || showXLabel_ || showXTitle_)) {
    showPlotTitle_ = showXLabel_ = showXTitle_ = false;
    r = pass();
  }
  if (r.left > w && (showYLabel_ || showYTitle_)) {
    showYLabel_ = showYTitle_ = false;
    r = pass();
  }
  // The markers are placed again because ScreenX and ScreenY depend on the new plot-page size.
  for (int i = 0; i < kMarkerCount; ++i)
    SetBlockPosition(ScreenX(markers_[i].x), ScreenY(markers_[i].y), i);
}

// ---------------------------------------------------------------- pipeline

void LMyFFTDrawPhase::Paint() {
  // Set first so that ResizePaintPage creates the surface and PresentPage stops returning early.
  firstPaintDone_ = true;
  if (width() != lastWidth_ || height() != lastHeight_) {
    lastWidth_ = width();
    lastHeight_ = height();
    ResizePaintPage();
  }
  // Redraw copies the plot page with the overlay laid over it; the overlay is
  // not painted a second time here, so its translucent fill never stacks.
  Redraw();
  fullPaintDue_ = false;
}

void LMyFFTDrawPhase::paintEvent(QPaintEvent*) {
  // The picture is rebuilt when the control is shown or has a new size. The
  // repaints that page copies ask for only show the surface as the copies
  // left it: a band edit is drawn once, not again here, and a page the caller
  // has not presented yet stays off the screen.
  if (fullPaintDue_ || width() != lastWidth_ || height() != lastHeight_) {
    // painting_ keeps UpdatePaintPage from calling update() while the picture is rebuilt, since
    // the surface is drawn just below anyway.
    painting_ = true;
    Paint();
    painting_ = false;
  }
  QPainter painter(this);
  if (!surface_.isNull()) painter.drawImage(0, 0, surface_);
  // The rubber band is painted on the widget over the surface at every paint, never into the
  // surface.
  PaintRubberBand(painter);
}

void LMyFFTDrawPhase::showEvent(QShowEvent* event) {
  // A shown widget needs a full rebuild at its next paint, whatever its size.
  fullPaintDue_ = true;
  QWidget::showEvent(event);
}

void LMyFFTDrawPhase::Redraw() {
  // Curves, axis labels and the plot page first, then the titles.
  DrawPlotsAndLabels();
  DrawTitles();
}

void LMyFFTDrawPhase::DrawPlotsAndLabels() {
  DrawAllPlots();
  DrawXAxisLabels();
  DrawYAxisLabels();
  UpdatePaintPage(plotPage_);
}

void LMyFFTDrawPhase::DrawPlotsAndLabelsNoUpdate() {
  DrawAllPlots();
  DrawXAxisLabels();
  DrawYAxisLabels();
}

LMyFFTDrawPhase::BackgroundKey LMyFFTDrawPhase::CurrentBackgroundKey() const {
  // Every value that changes the grid, ticks or axes, or how values map to pixels, belongs in this
  // key; one left out would let a cached background be reused after it changed.
  return BackgroundKey{plotPage_.Width(), plotPage_.Height(), color_, gridColor_, axisColor_,
                       axisStyle_, xAxisFormat_, yAxisFormat_, xMin_, xMax_, yMin_, yMax_,
                       logXMin_, logXMax_, logYMin_, logYMax_, numHorzGrid_, numVertGrid_,
                       showHorzGrid_, showVertGrid_, showHorzTicks_, showVertTicks_,
                       horzTickLength_, vertTickLength_, FFTNuimber, SampleRate};
}

void LMyFFTDrawPhase::DrawAllPlots() {
  // Nothing is drawn while the control is hidden; showing it forces a full paint that draws
  // everything.
  if (!ControlVisible()) return;
  // Grid, ticks and axes stay the same while only the curves change (a band
  // dragged redraws the page at every pointer move): they are drawn once and
  // copied from then on.
  const BackgroundKey key = CurrentBackgroundKey();
  // The size check covers a page resized by a layout pass since the background was cached.
  if (!background_.isNull() && key == backgroundKey_ && background_.size() == plotPage_.Bitmap.size()) {
    plotPage_.Bitmap = background_;
  } else {
    plotPage_.Clear(color_);
    DrawGrid();
    DrawTicks();
    DrawAxis();
    // copy() takes a deep copy, so curves drawn into the page later never reach the cached
    // background.
    background_ = plotPage_.Bitmap.copy();
    backgroundKey_ = key;
  }
  for (const TPlotListMember& curve : plotList_.Members()) DrawOnePlot(curve);
}

void LMyFFTDrawPhase::EnsureSurface() {
  if (surface_.size() == size()) return;
  // An empty widget gets a null surface; otherwise the new surface starts filled with the
  // background colour, and pages are drawn onto it as they are presented.
  surface_ = size().isEmpty() ? QImage() : QImage(size(), QImage::Format_RGB32);
  if (!surface_.isNull()) surface_.fill(color_);
}

void LMyFFTDrawPhase::PresentPage(const TPaintPage& page) {
  // Before the first paint there is no surface to draw on; pages drawn earlier reach the screen
  // through that paint's Redraw.
  if (!firstPaintDone_) return;
  EnsureSurface();
  if (page.IsEmpty() || surface_.isNull()) return;
  QPainter painter(&surface_);
  painter.drawImage(page.Dest.left, page.Dest.top, page.Bitmap);
  if (&page != &plotPage_) return;
  // The overlay goes over this copy only, never into the page itself.
  painter.setClipRect(plotPage_.Dest.left, plotPage_.Dest.top, plotPage_.Width(), plotPage_.Height());
  // The translation makes the overlay draw in page coordinates, the same ones ScreenX and ScreenY
  // return.
  painter.translate(plotPage_.Dest.left, plotPage_.Dest.top);
  PaintOverlay(painter);
}

void LMyFFTDrawPhase::UpdatePaintPage(TPaintPage& page) {
  PresentPage(page);
  // Inside paintEvent no repaint is requested, because the surface is drawn right after Paint
  // returns.
  if (!painting_ && !page.IsEmpty()) update(page.Dest.ToQRect());
}

void LMyFFTDrawPhase::RedrawScreen() {
  // Each visible label and title page is copied to the surface; the right margin and the plot page
  // always are.
  if (showXLabel_) UpdatePaintPage(xLabelPage_);
  if (showXTitle_) UpdatePaintPage(xTitlePage_);
  if (showYLabel_) UpdatePaintPage(yLabelPage_);
  if (showYTitle_) UpdatePaintPage(yTitlePage_);
  if (showPlotTitle_) UpdatePaintPage(plotTitlePage_);
  UpdatePaintPage(rightMarginPage_);
  UpdatePaintPage(plotPage_);
}

void LMyFFTDrawPhase::ClearPlot() {
  // Clears the pages to the background colour without presenting them; the screen changes only
  // when they are presented.
  if (showXLabel_) xLabelPage_.Clear(color_);
  if (showXTitle_) xTitlePage_.Clear(color_);
  if (showYLabel_) yLabelPage_.Clear(color_);
  if (showYTitle_) yTitlePage_.Clear(color_);
  if (showPlotTitle_) plotTitlePage_.Clear(color_);
  rightMarginPage_.Clear(color_);
  plotPage_.Clear(color_);
}
