// The EQ band-panel family: rows of EQ bands (frequency, Q, gain, type,
// bypass), each editable by typing, with up-down buttons, from a list or with
// a bypass control. A panel checks and snaps what the user types, keeps each
// row's values in its controls and raises Change after every user edit and
// every setter. The five panels differ only in their BandPanelDesign.
//
// A row's values are plain data; its controls are built as the row count
// asks, only when they are first shown (the panel is shown, or its count
// grows while shown) or asked for (the control accessors). The EQ windows
// hold one panel each, hidden, as their per-band value store: its setters
// and getters work on the data alone and the store builds no control at
// all. Built controls always show the row's values.
#pragma once

#include <QColor>
#include <QGroupBox>
#include <QPoint>
#include <QString>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "eqview/band_panel_design.h"

class QAbstractButton;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class UpDown;

class BandPanel : public QGroupBox {
  Q_OBJECT

 public:
  ~BandPanel() override;

  // --- Values (row 0..ChannelNumber-1; any other row: getters give 0/false,
  // setters do nothing) ---
  double GetFreqValue(int row) const;  // Hz
  double GetQValue(int row) const;     // Q
  double GetGainValue(int row) const;  // dB
  int GetTypeValue(int row) const;     // index in the panel's type list; -1: none
  bool GetBypassValue(int row) const;
  // Raw positions: FreqIndex - 170, QIndex, gain in the panel's gain steps.
  int GetFreqPosition(int row) const;
  int GetQPosition(int row) const;
  int GetGainPosition(int row) const;

  void SetFreqValue(int row, double hz);
  void SetQValue(int row, double qIndex);
  void SetGainValue(int row, double db);
  void SetTypeValue(int row, int type);
  void SetBypassValue(int row, bool bypass);

  int GetChannelNumber() const { return ChannelNumber; }
  void SetChannelNumber(int rows);  // kept within the design's rows
  // Text colour of the row's edits (and of its check box in the plain look).
  void SetColor(int row, const QColor& colour);

  void RePaint();  // re-lays out the rows when the size changed
  // Raises OnChange when a handler is assigned (the styled look recolours
  // the bypass buttons first).
  virtual void Change();

  const BandPanelDesign& Design() const { return design_; }
  // Rows whose controls exist.
  int BuiltRows() const { return static_cast<int>(Rows.size()); }

  // The row's controls, for tests and the owners' own wiring (rows
  // 0..maxRows-1, built on first access; nullptr for any other row).
  QLineEdit* FrequencyEdit(int row) const;
  QLineEdit* QEdit(int row) const;
  QLineEdit* GainEdit(int row) const;
  QComboBox* TypeList(int row) const;
  QAbstractButton* BypassControl(int row) const;
  UpDown* FrequencyUpDown(int row) const;
  UpDown* QUpDown(int row) const;
  UpDown* GainUpDown(int row) const;
  QLabel* NumberLabel(int row) const;
  QLabel* Title(int column) const;  // built on first access

 protected:
  BandPanel(const BandPanelDesign& design, QWidget* parent);

  // The owner's handlers; the concrete panels hold them with their own types.
  virtual bool HasChangeHandler() const = 0;
  virtual void RaiseChange() = 0;
  virtual void RaiseEditMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}
  // True when the handler took the wheel turn.
  virtual bool RaiseTypeMouseWheel(QComboBox*, Qt::KeyboardModifiers, int, QPoint) { return false; }

  // --- The styled look's features; the styled panels make them public ---
  bool GetUpdownVisable() const { return UpdownVisable; }
  void SetUpdownVisable(bool visible);
  bool GetTitleVisable() const { return TitleVisable; }
  void SetTitleVisable(bool visible);
  int GetTopBottomSpace() const { return TopBottomSpace; }
  void SetTopBottomSpace(int pixels);  // keeps the low 8 bits; no re-layout
  QColor GetLabelColor() const { return LabelColor; }
  void SetLabelColor(const QColor& colour);
  QColor GetEditBackColor() const { return EditBackColor; }
  void SetEditBackColor(const QColor& colour);
  QColor GetBypassBackColor() const { return BypassBackColor; }
  void SetBypassBackColor(const QColor& colour);
  // A type outside the list leaves the row with no type (GetTypeValue -1).
  void SetEqParamValue(int row, double hz, double qIndex, double db, int type, bool bypass);
  // Selects a row for display (its edits turn green); -1 only takes the
  // highlight off the current row. No Change.
  void SetNowIndex(int row);
  int GetNowIndex() const { return NowIndex; }
  int GetPrevIndex() const { return PrevIndex; }
  void ChangeLanguage();  // refills the type lists and bypass captions

  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Row {
    QLabel* number = nullptr;
    QLineEdit* frequency = nullptr;
    QLineEdit* q = nullptr;
    QLineEdit* gain = nullptr;
    UpDown* frequencyUpDown = nullptr;
    UpDown* qUpDown = nullptr;
    UpDown* gainUpDown = nullptr;
    QFrame* frequencyFrame = nullptr;  // styled look only
    QFrame* qFrame = nullptr;
    QFrame* gainFrame = nullptr;
    QComboBox* type = nullptr;
    QAbstractButton* bypass = nullptr;
  };
  // A row's values; its controls, once built, show them.
  struct RowValues {
    int frequency = 0;  // FreqIndex - 170
    int q = 0;          // QIndex
    int gain = 0;       // gain steps of the panel's grid
    int type = 0;       // entry of the type list
    bool bypass = false;
    QString frequencyText, qText, gainText;
    // Colours the row's controls were given (none: the platform's).
    std::optional<QColor> textColour;      // SetColor, the highlight
    std::optional<QColor> editBackColour;  // EditBackColor
    std::optional<QColor> bypassColour;    // the bypass button's face
  };
  // Where rows go, as the last layout worked it out; new rows use it too.
  struct Grid {
    int column = 0;     // w
    int rowHeight = 0;  // r (styled) or h (plain)
    int titleHeight = 0;
    bool atConstruction = true;
    int checkBoxWidth = 0;  // plain look: set by the construction layout only
  };

  bool Styled() const { return design_.look == BandPanelDesign::Look::Styled; }
  bool IsUsedRow(int row) const { return row >= 0 && row < ChannelNumber; }
  int UsedBuiltRows() const { return std::min(ChannelNumber, BuiltRows()); }
  double Arg(double value) const;  // a value argument in the design's precision
  // Builds rows up to `count` (at most maxRows) and places the new ones.
  void EnsureRows(int count);
  Row& BuiltRow(int row) const;  // builds up to the row first
  void EnsureTitles();
  void BuildRow(int row);
  void ApplyRowStyle(int row);
  void ConnectRow(int row);

  // Layout (band_panel_layout.cpp).
  void Layout(bool atConstruction);
  void ComputeGrid(bool atConstruction);
  void PlaceTitles();
  void PlaceRow(int row);
  void PlaceStyledRow(int row);
  void PlacePlainRow(int row);
  void ShowUpDowns(int row, bool visible);

  void FillTypeList(QComboBox* list, int selected);
  void SetBypassColour(int row, bool bypassed);
  void Touch(int row);  // PrevIndex = NowIndex, NowIndex = row
  double GainStep() const;
  int GainPositionMin() const;
  int GainPositionMax() const;
  std::string GainTextOf(double db) const;
  int FrequencySetterPositionOf(double hz) const;

  // Values, mirrored into the row's controls when they exist.
  bool IsBuilt(int row) const { return row < BuiltRows(); }
  void StoreFrequency(int row, int position);
  void StoreQ(int row, int position);
  void StoreGain(int row, int position);
  void StoreType(int row, int type);
  void ShowFrequencyText(int row, const std::string& text);
  void ShowQText(int row, const std::string& text);
  void ShowGainText(int row, const std::string& text);
  void ShowFrequency(int row);
  void ShowQ(int row);
  void ShowGainPosition(int row);
  void ShowGivenGain(int row, double db);
  void StoreGainFromSetter(int row, double db, bool paramRule);

  void CommitFrequency(int row);
  void CommitQ(int row);
  void CommitGain(int row);
  void CaretToEnd(QLineEdit* edit);
  int RowOf(QObject* control) const;

  const BandPanelDesign& design_;
  std::vector<RowValues> Values;  // maxRows entries
  std::vector<Row> Rows;          // the rows built so far, 0..
  std::vector<QLabel*> Titles;
  Grid grid_;
  double GainScratch = 0;
  double FrequencyScratch = 1000.0;
  bool TitleVisable = false;
  bool UpdownVisable = false;
  int TopBottomSpace = 15;
  int ChannelNumber = 0;
  QColor LabelColor{0, 0, 0};
  bool labelColourSet_ = false;  // titles built later take LabelColor only then
  QColor EditBackColor{0, 0, 0};
  QColor BypassBackColor{0, 0, 0};
  int LaidOutWidth = 0;
  int LaidOutHeight = 0;
  int NowIndex = 0;
  int PrevIndex = 0;
  std::vector<QString> TypeNames;
  QString BypassCaption;
  QColor NormalEditColor{0, 0, 0};
};
