// The block diagram of the main window: a row of blocks per input (name,
// GAIN, GATE, HP, LP, PEQ, POL) and per output (XOVER, PEQ, GAIN, COMP, POL,
// DELAY, MUTE, name), with each output's input-select buttons between them,
// and the test-signal indicator. A click on a block is reported; the
// input-select buttons change the model's routing themselves.
#pragma once
#include <QLabel>
#include <QWidget>
#include <array>
#include <vector>

#include "model_config.h"

class BitmapButton;
class Lamp;
class LUnitControl;
class MainPanelHost;

enum class Block { Name, Gain, Gate, HighPass, LowPass, Peq, Polarity, Xover, Comp, Delay, Mute };

// A clickable block: hand cursor over it, clicked() on release inside it.
class BlockLabel : public QLabel {
  Q_OBJECT
 public:
  BlockLabel(Block block, int ch, QWidget* parent);
  Block block() const { return block_; }
  int channel() const { return ch_; }
  // The SID_ key of its text; null for the name block.
  const char* textKey() const;

 signals:
  void clicked(Block block, int ch);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Block block_;
  int ch_;
  bool pressed_ = false;
};

class BlockDiagram : public QWidget {
  Q_OBJECT
 public:
  BlockDiagram(MainPanelHost& host, QWidget* parent);

  BlockLabel* Find(Block block, int ch) const;
  BitmapButton* SelectButton(int outputCh, int input) const;
  QLabel* NameBlock(int ch) const { return Find(Block::Name, ch); }

  // Input-select buttons from the model's routing.
  void RefreshRouting(const LUnitControl& model);
  void ShowChannelName(int ch, const QString& name);
  void UpdateLanguage();
  // The test-signal indicator: text and visibility.
  void ShowTestSource(const QString& text, bool visible);
  QLabel* TestSourceLabel() const { return lbInSource_; }
  Lamp* TestSourceLamp() const { return ledInSource_; }

 signals:
  void blockClicked(Block block, int ch);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void SelectClicked(int outputCh, int input);
  BlockLabel* AddBlock(Block block, int ch, const QString& objectName, const QString& text,
                       QRect geometry);

  MainPanelHost& host_;
  std::vector<BlockLabel*> blocks_;
  std::array<std::array<BitmapButton*, model::kInputCount>, model::kOutputCount> select_{};
  QLabel* lbMatrix_ = nullptr;
  QWidget* plInSignal_ = nullptr;
  QLabel* lbInSource_ = nullptr;
  Lamp* ledInSource_ = nullptr;
  // Rows, for the signal lines painted behind the blocks.
  std::vector<QRect> inputRows_;
  std::vector<QRect> outputRows_;
  QRect matrixArea_;
};
