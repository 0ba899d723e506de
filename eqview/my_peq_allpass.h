// The band-store panel: up to 50 EQ band rows (frequency, Q, gain, type,
// bypass), each editable by typing, with up-down buttons, from a list or with
// a toggle button. The EQ windows hold one, hidden, as their per-band value
// store: they write bands with the Set operations, read them with the Get
// operations and do their work in OnChange, which the panel raises after every
// user edit and every Set operation.
#pragma once

#include <QColor>
#include <QGroupBox>
#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class UpDown;

class TMyPEQAllpass : public QGroupBox {
  Q_OBJECT

 public:
  static constexpr int MaxRows = 50;
  static constexpr int TypeCount = 7;

  using ChangeEvent = std::function<void(TMyPEQAllpass* sender)>;
  // A mouse button went down on a frequency, gain or Q edit (x, y in the edit).
  using EditMouseDownEvent = std::function<void(TMyPEQAllpass* sender, Qt::MouseButton button,
                                                Qt::KeyboardModifiers shift, int x, int y)>;
  // The wheel turned over a type list; setting `handled` keeps the list from
  // acting on it.
  using TypeMouseWheelEvent =
      std::function<void(QComboBox* sender, Qt::KeyboardModifiers shift, int wheelDelta,
                         QPoint mousePos, bool& handled)>;

  explicit TMyPEQAllpass(QWidget* parent = nullptr);
  ~TMyPEQAllpass() override;

  ChangeEvent OnChange;
  EditMouseDownEvent OnEditMouseDown;
  TypeMouseWheelEvent OnPeqTypeMouseWheel;

  // --- Properties ---
  bool GetUpdownVisable() const { return UpdownVisable; }
  void SetUpdownVisable(bool visible);
  bool GetTitleVisable() const { return TitleVisable; }
  void SetTitleVisable(bool visible);
  int GetTopBottomSpace() const { return TopBottomSpace; }
  void SetTopBottomSpace(int pixels);  // keeps the low 8 bits; no re-layout
  int GetChannelNumber() const { return ChannelNumber; }
  void SetChannelNumber(int rows);     // 1..50, then Change; no re-layout
  QColor GetLabelColor() const { return LabelColor; }
  void SetLabelColor(const QColor& colour);
  QColor GetEditBackColor() const { return EditBackColor; }
  void SetEditBackColor(const QColor& colour);
  QColor GetBypassBackColor() const { return BypassBackColor; }
  void SetBypassBackColor(const QColor& colour);

  // --- Values (row 0..ChannelNumber-1; any other row: getters give 0/false,
  // setters do nothing) ---
  double GetFreqValue(int row) const;  // Hz
  double GetQValue(int row) const;     // Q
  double GetGainValue(int row) const;  // dB
  int GetTypeValue(int row) const;     // PeqType 0..6; -1 when the row holds none
  bool GetBypassValue(int row) const;
  // Raw positions: FreqIndex - 170, QIndex, gain in tenths of a dB.
  int GetFreqPosition(int row) const;
  int GetQPosition(int row) const;
  int GetGainPosition(int row) const;

  void SetFreqValue(int row, double hz);
  void SetQValue(int row, double qIndex);
  void SetGainValue(int row, double db);
  void SetTypeValue(int row, int type);
  void SetBypassValue(int row, bool bypass);
  // A type outside 0..6 leaves the row with no type (GetTypeValue -1).
  void SetEqParamValue(int row, double hz, double qIndex, double db, int type, bool bypass);

  // Selects a row for display (its edits turn green); -1 only takes the
  // highlight off the current row. No Change.
  void SetNowIndex(int row);
  int GetNowIndex() const { return NowIndex; }
  int GetPrevIndex() const { return PrevIndex; }
  void SetColor(int row, const QColor& colour);  // text colour of the row's edits

  void RePaint();         // re-lays out the rows when the size changed
  void ChangeLanguage();  // refills the type lists and bypass captions
  // Recolours the bypass buttons and raises OnChange, when it is assigned.
  virtual void Change();

  // The row's controls, for the windows' own wiring and for tests.
  QLineEdit* FrequencyEdit(int row) const;
  QLineEdit* QEdit(int row) const;
  QLineEdit* GainEdit(int row) const;
  QComboBox* TypeList(int row) const;
  QPushButton* BypassButton(int row) const;
  UpDown* FrequencyUpDown(int row) const;
  UpDown* QUpDown(int row) const;
  UpDown* GainUpDown(int row) const;

 protected:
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
    QFrame* frequencyFrame = nullptr;
    QFrame* qFrame = nullptr;
    QFrame* gainFrame = nullptr;
    QComboBox* type = nullptr;
    QPushButton* bypass = nullptr;
  };

  bool IsUsedRow(int row) const { return row >= 0 && row < ChannelNumber; }
  void BuildRows();
  void Layout(bool atConstruction);
  void FillTypeList(QComboBox* list, int selected);
  void SetBypassColour(int row, bool bypassed);
  void Touch(int row);  // PrevIndex = NowIndex, NowIndex = row
  void ShowFrequency(int row);
  void ShowQ(int row);
  void ShowGainPosition(int row);
  void StoreFrequencyPosition(int row, int position);
  void StoreGainPosition(int row, int position);
  void StoreQPosition(int row, int position);
  void CommitFrequency(int row);
  void CommitQ(int row);
  void CommitGain(int row);
  void RevertEdit(QLineEdit* edit, const std::string& storedText);
  int RowOf(QObject* control) const;

  std::array<Row, MaxRows> Rows;
  std::array<QLabel*, 6> Titles{};
  std::array<uint8_t, MaxRows> BypassFlags{};
  double GainScratch = 0;
  double FrequencyScratch = 1000.0;
  bool TitleVisable = false;
  bool UpdownVisable = false;
  int TopBottomSpace = 15;
  int ChannelNumber = MaxRows;
  QColor LabelColor{0, 0, 0};
  QColor EditBackColor{0, 0, 0};
  QColor BypassBackColor{0, 0, 0};
  int LaidOutWidth = 0;
  int LaidOutHeight = 0;
  int NowIndex = 0;
  int PrevIndex = 0;
  std::array<QString, TypeCount> TypeNames;
  QString BypassCaption;
  QColor NormalEditColor{0, 0, 0};
};
