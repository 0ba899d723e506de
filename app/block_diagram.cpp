/*
 * Builds the fixed-size block diagram: per input a name block and six processing blocks on the
 * left, a grid of input-select toggles in the middle, and per output seven processing blocks plus
 * a name block right-aligned. Every block is a BlockLabel kept in blocks_, looked up by block kind
 * and channel, and its click is forwarded as blockClicked. The select toggles bypass that signal
 * and rewrite the routing mask in LUnitControl; RefreshRouting pushes the mask back onto them. Row
 * rectangles recorded while laying out let paintEvent draw the signal lines behind the blocks.
 */
#include "app/block_diagram.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/channel_labels.h"
#include "app/main_panel_host.h"
#include "app/strip_layout.h"
#include "controls/bitmap_button.h"
#include "controls/fitted_text.h"
#include "controls/lamp.h"
#include "device/channel_index.h"
#include "device/unit_control.h"

namespace {
// Pixel sizes; the heading band above the rows holds the MATRIX caption and the test-signal
// indicator.
constexpr int kHeadingHeight = 22;
constexpr int kMargin = 12;
constexpr int kNameWidth = 74;
constexpr int kGap = 5;
constexpr int kSelectWidth = 38;
constexpr int kDiagramHeight = 318;

const QColor kBackground(30, 33, 39);
const QColor kSignalLine(96, 104, 118);

// Processing blocks are blue and name blocks grey; both lighten under the mouse.
const char* kBlockStyle =
    "QLabel { background: #2d5f8f; color: #f2f5f8; border-radius: 4px; font-weight: bold; }"
    "QLabel:hover { background: #3d78b0; }";
const char* kNameStyle =
    "QLabel { background: #454b55; color: #f2f5f8; border-radius: 4px; }"
    "QLabel:hover { background: #59606c; }";

// One position in a row: the Block it reports on click, and how its object name and first caption
// are formed.
struct BlockKind {
  Block block;
  const char* prefix;  // control name prefix; the channel suffix follows
  const char* text;    // design text, replaced from the language table
};

// Input row after the name block. The names do not all follow the content
// (the gate block is lbMatrixMuteIn.., the polarity block lbMatrixDelayIn..);
// other windows find the blocks by these names.
const BlockKind kInputBlocks[] = {
    {Block::Gain, "lbMatrixGain", "GAIN"},   {Block::Gate, "lbMatrixMute", "GATE"},
    {Block::HighPass, "lbMatrixHpLp", "HP"}, {Block::LowPass, "lbMatrixPeq", "LP"},
    {Block::Peq, "lbMatrixPhase", "PEQ"},    {Block::Polarity, "lbMatrixDelay", "POL"},
};
// Output row before the name block.
const BlockKind kOutputBlocks[] = {
    {Block::Xover, "lbMatrixXover", "XOVER"}, {Block::Peq, "lbMatrixPeq", "PEQ"},
    {Block::Gain, "lbMatrixGain", "GAIN"},    {Block::Comp, "lbMatrixComp", "COMP"},
    {Block::Polarity, "lbMatrixPhase", "POL"}, {Block::Delay, "lbMatrixDelay", "DELAY"},
    {Block::Mute, "lbMatrixMute", "MUTE"},
};
}  // namespace

// Like the other controls, the label carries its channel in the tag property.
BlockLabel::BlockLabel(Block block, int ch, QWidget* parent)
    : QLabel(parent), block_(block), ch_(ch) {
  SetTag(this, ch);
  setAlignment(Qt::AlignCenter);
  setCursor(Qt::PointingHandCursor);
  setStyleSheet(block == Block::Name ? kNameStyle : kBlockStyle);
}

// Name blocks have no key, so UpdateLanguage leaves the channel names they show untouched.
const char* BlockLabel::textKey() const {
  switch (block_) {
    case Block::Name: return nullptr;
    case Block::Gain: return "SID_BD_GAIN";
    case Block::Gate: return "SID_BD_GATE";
    case Block::HighPass: return "SID_BD_HPF";
    case Block::LowPass: return "SID_BD_LPF";
    case Block::Peq: return "SID_BD_PEQ";
    case Block::Polarity: return "SID_BD_PHASE";
    case Block::Xover: return "SID_BD_XOVER";
    case Block::Comp: return "SID_BD_COMP";
    case Block::Delay: return "SID_BD_DELAY";
    case Block::Mute: return "SID_BD_MUTE";
  }
  // Reached only if block_ holds a value outside the listed enumerators.
  return nullptr;
}

// Only a left press arms the click; any other button disarms it.
void BlockLabel::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
}

// A click needs a left press and a left release inside the label; dragging off before releasing
// reports nothing, and the flag is cleared either way, so a later stray release cannot fire.
void BlockLabel::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && event->button() == Qt::LeftButton &&
                     rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click) emit clicked(block_, ch_);
}

BlockDiagram::BlockDiagram(MainPanelHost& host, QWidget* parent) : QWidget(parent), host_(host) {
  setObjectName("rzgFftMatrix");
  const int width = kStripsWidth;
  setFixedSize(width, kDiagramHeight);

  // Worked numbers: rowsTop = 22 + 8 = 30 and rowsHeight = 318 - 30 - 6 = 282; with eight outputs
  // the pitch is 35 and blocks are 27 high (capped at 28), centred vertically in each pitch.
  const int rowsTop = kHeadingHeight + 8;
  const int rowsHeight = kDiagramHeight - rowsTop - 6;
  const int outputPitch = rowsHeight / model::kOutputCount;
  const int blockHeight = std::min(28, outputPitch - 8);
  const int inputPitch = rowsHeight / model::kInputCount;

  // Inputs, left.
  const int inputBlockWidth = 50;
  // Each input row ends at the same x: 12 + 74 + 5 + 4 = 95, plus six blocks of 50 + 5, giving
  // 425.
  int inputEnd = 0;
  for (int ch = 0; ch < model::kInputCount; ++ch) {
    const int y = rowsTop + inputPitch * ch + (inputPitch - blockHeight) / 2;
    const QString suffix = ChannelNameSuffix(ch);
    int x = kMargin;
    AddBlock(Block::Name, ch, "lbMatrixChName" + suffix, ChannelCaption(ch),
             {x, y, kNameWidth, blockHeight});
    x += kNameWidth + kGap + 4;
    for (const BlockKind& kind : kInputBlocks) {
      AddBlock(kind.block, ch, kind.prefix + suffix, kind.text, {x, y, inputBlockWidth, blockHeight});
      x += inputBlockWidth + kGap;
    }
    inputEnd = x;
    // Spans from the name block to just past the last block's trailing gap; paintEvent draws the
    // input's line from its left edge.
    inputRows_.push_back({kMargin, y, x - kMargin, blockHeight});
  }

  // The routing matrix: per output one toggle button per input.
  const int matrixLeft = inputEnd + 18;
  // Each toggle is 38 wide with a 2 px gap, and the last has no trailing gap; with inputEnd at 425
  // the grid starts at 443, and the framed area adds 6 px on each side and 4 px above.
  const int matrixWidth = model::kInputCount * (kSelectWidth + 2) - 2;
  matrixArea_ = {matrixLeft - 6, rowsTop - 4, matrixWidth + 12, rowsHeight + 4};
  lbMatrix_ = new QLabel("MATRIX", this);
  lbMatrix_->setObjectName("lbMatrix");
  lbMatrix_->setAlignment(Qt::AlignCenter);
  lbMatrix_->setStyleSheet("QLabel { color: #c8ced8; font-weight: bold; }");
  lbMatrix_->setGeometry(matrixArea_.left(), 4, matrixArea_.width(), kHeadingHeight);

  // Outputs, right-aligned against the diagram's edge.
  const int outputBlockWidth = 54;
  // Seven blocks of 54 + 5 plus the 74-wide name give 487, so outputLeft = width - 499 and the
  // name block ends 12 px from the right edge.
  const int outputRowWidth =
      static_cast<int>(std::size(kOutputBlocks)) * (outputBlockWidth + kGap) + kNameWidth;
  const int outputLeft = width - kMargin - outputRowWidth;
  for (int j = 0; j < model::kOutputCount; ++j) {
    // Output channels are numbered after the inputs.
    const int ch = model::kInputCount + j;
    const int y = rowsTop + outputPitch * j + (outputPitch - blockHeight) / 2;
    const QString suffix = ChannelNameSuffix(ch);
    const QString digit = ChannelMark(ch);
    for (int input = 0; input < model::kInputCount; ++input) {
      // Inputs are lettered from 'A'. This toggle's tag holds the input index, not a channel, and
      // the click lambda carries both the channel and the input.
      const QString inputLetter(QChar('A' + input));
      auto* button = new BitmapButton("In" + inputLetter, this);
      button->setObjectName("rzbMatrixSelIn" + inputLetter + "Out" + digit);
      button->setToggle(true);
      button->setStayDownColor(QColor(76, 175, 80));
      SetTag(button, input);
      button->setGeometry(matrixLeft + input * (kSelectWidth + 2), y, kSelectWidth, blockHeight);
      connect(button, &BitmapButton::clicked, this, [this, ch, input] { SelectClicked(ch, input); });
      // Stored under the output index j; SelectButton converts a channel back to that index
      // through SideIndex.
      select_[static_cast<std::size_t>(j)][static_cast<std::size_t>(input)] = button;
    }
    int x = outputLeft;
    for (const BlockKind& kind : kOutputBlocks) {
      AddBlock(kind.block, ch, kind.prefix + suffix, kind.text, {x, y, outputBlockWidth, blockHeight});
      x += outputBlockWidth + kGap;
    }
    AddBlock(Block::Name, ch, "lbMatrixChName" + suffix, ChannelCaption(ch),
             {x, y, kNameWidth, blockHeight});
    // From the first output block to the name block's right edge; the output's line is painted
    // from the matrix to its right end.
    outputRows_.push_back({outputLeft, y, x + kNameWidth - outputLeft, blockHeight});
  }

  // The test-signal indicator, top left; hidden while the analog input plays.
  plInSignal_ = new QWidget(this);
  plInSignal_->setObjectName("plInSignal");
  plInSignal_->setGeometry(kMargin, 4, 220, kHeadingHeight);
  ledInSource_ = new Lamp(plInSignal_);
  ledInSource_->setObjectName("ledInSource");
  ledInSource_->setColor(QColor(255, 196, 0));
  ledInSource_->setActive(true);
  ledInSource_->setGeometry(0, 3, 16, 16);
  lbInSource_ = new QLabel(plInSignal_);
  lbInSource_->setObjectName("lbInSource");
  lbInSource_->setStyleSheet("QLabel { color: #ffc400; font-weight: bold; }");
  lbInSource_->setGeometry(22, 0, 196, kHeadingHeight);
  // Starts hidden; the caller shows it with a test source's text.
  ShowTestSource("Analog Input", false);
}

// Every label's click is forwarded unchanged as blockClicked, and the label is kept in blocks_ for
// Find and UpdateLanguage.
BlockLabel* BlockDiagram::AddBlock(Block block, int ch, const QString& objectName,
                                   const QString& text, QRect geometry) {
  auto* label = new BlockLabel(block, ch, this);
  label->setObjectName(objectName);
  label->setText(text);
  label->setGeometry(geometry);
  connect(label, &BlockLabel::clicked, this, &BlockDiagram::blockClicked);
  blocks_.push_back(label);
  return label;
}

// Linear search returning the first match, or null when that channel's row has no such block (for
// example Gate on an output).
BlockLabel* BlockDiagram::Find(Block block, int ch) const {
  for (BlockLabel* label : blocks_) {
    if (label->block() == block && label->channel() == ch) return label;
  }
  return nullptr;
}

BitmapButton* BlockDiagram::SelectButton(int outputCh, int input) const {
  // Null for a non-output channel or an input outside 0..kInputCount-1.
  if (!IsOutputChannel(outputCh) || input < 0 || input >= model::kInputCount) return nullptr;
  return select_[static_cast<std::size_t>(SideIndex(outputCh))][static_cast<std::size_t>(input)];
}

// Sets or clears only this input's bit in the output's mask, according to the toggle's down state;
// input 2 uses bit 0x0004 and leaves the other inputs' bits as they were.
void BlockDiagram::SelectClicked(int outputCh, int input) {
  LUnitControl& model = host_.unitControl();
  uint16_t mask = model.GetMatrix(outputCh);
  const auto bit = static_cast<uint16_t>(1u << input);
  mask = SelectButton(outputCh, input)->isDown() ? (mask | bit) : (mask & ~bit);
  model.SetMatrix(outputCh, mask);
}

// Walks the output channels only; bit n of each mask drives input n's toggle, so mask 0x0005 shows
// inputs A and C down.
void BlockDiagram::RefreshRouting(const LUnitControl& model) {
  for (int ch = model::kInputCount; ch < model::kChannelCount; ++ch) {
    const uint16_t mask = model.GetMatrix(ch);
    for (int input = 0; input < model::kInputCount; ++input)
      SelectButton(ch, input)->setDown((mask >> input & 1u) != 0);
  }
}

void BlockDiagram::ShowChannelName(int ch, const QString& name) {
  QLabel* label = NameBlock(ch);
  // Channels without a name block are ignored.
  if (!label) return;
  // Eight wide characters must still fit the block.
  SetFittedText(*label, name, font().pointSizeF(), 6);
}

// Name blocks have no key and are skipped, so they keep the channel names.
void BlockDiagram::UpdateLanguage() {
  lbMatrix_->setText(host_.languageText("SID_BD_MATRIX"));
  for (BlockLabel* label : blocks_) {
    if (const char* key = label->textKey()) label->setText(host_.languageText(key));
  }
}

// The lamp and the text are shown or hidden together; the text is updated even while hidden.
void BlockDiagram::ShowTestSource(const QString& text, bool visible) {
  lbInSource_->setText(text);
  lbInSource_->setVisible(visible);
  ledInSource_->setVisible(visible);
}

void BlockDiagram::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QColor(20, 22, 26));
  painter.setBrush(kBackground);
  // The half-pixel inset keeps the 1 px outline inside the widget instead of being clipped at its
  // edges.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);

  // Signal flow: each input runs into the matrix, each output out of it.
  painter.setPen(QPen(kSignalLine, 2));
  for (const QRect& row : inputRows_) {
    const int y = row.center().y();
    painter.drawLine(row.left(), y, matrixArea_.left(), y);
  }
  for (const QRect& row : outputRows_) {
    const int y = row.center().y();
    painter.drawLine(matrixArea_.right(), y, row.right(), y);
  }
  painter.setPen(QPen(kSignalLine, 1));
  painter.setBrush(QColor(38, 42, 50));
  painter.drawRoundedRect(matrixArea_, 4, 4);
}
