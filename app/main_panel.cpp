/*
 * Lays out the main window's working area and routes model data to its widgets and to the editor
 * windows found through EditorTargets. RefreshAll, LevelReply, ResetMeters and ApplyLanguage walk
 * channels by side, inputs from 0 and outputs from kInputCount, and skip any window Find does not
 * return and any unset callback. Diagram clicks arrive through the blockClicked signal and open an
 * editor, open the host's name dialog, or highlight a strip and send a synthetic click at its
 * fader. The LinkOperations member shares the same host and window registry.
 */
#include "app/main_panel.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>

#include "app/channel_labels.h"
#include "app/level_decoding.h"
#include "app/main_panel_host.h"
#include "app/name_codec.h"
#include "app/strip_layout.h"
#include "app/test_source_text.h"
#include "device/channel_index.h"
#include "device/unit_control.h"

namespace {
constexpr int kHeaderHeight = 46;
constexpr std::size_t kChannelNameSize = 8;
// The strips' top plus their height plus a 10-pixel margin.
constexpr int kClientHeight = kStripsTop + kStripHeight + 10;
}  // namespace

MainPanel::MainPanel(MainPanelHost& host, EditorTargets& windows, QWidget* parent)
    : QWidget(parent), host_(host), windows_(windows), links_(host, windows) {
  setObjectName("plMain");
  header_ = new QWidget(this);
  header_->setObjectName("plHeader");
  header_->setGeometry(0, 0, kStripsWidth, kHeaderHeight);

  diagram_ = new BlockDiagram(host, this);
  // Places the diagram's bottom 4 pixels above the strip frame.
  diagram_->move(0, kStripsTop - 4 - diagram_->height());
  strips_ = new ChannelStrips(host, this);
  strips_->move(0, kStripsTop);
  setFixedSize(kStripsWidth, kClientHeight);

  connect(diagram_, &BlockDiagram::blockClicked, this, &MainPanel::BlockClicked);
}

void MainPanel::RefreshAll() {
  LUnitControl& model = host_.unitControl();
  // Restoring the previous flag instead of clearing it keeps a caller that already suppressed
  // sending suppressed.
  const bool wasSync = host_.uiSync();
  // Without this, each window being loaded would send every value back through the model.
  host_.setUiSync(true);
  host_.showPresetLabels();

  auto load = [&](EditorKind kind, int ch) {
    if (EditorTarget* window = windows_.Find(kind, ch)) window->LoadFromUnitControl(model);
  };
  for (int ch = 0; ch < model::kInputCount; ++ch) load(EditorKind::Gate, ch);
  for (int ch = 0; ch < model::kInputCount; ++ch) load(EditorKind::InputPeq, ch);
  for (int ch = model::kInputCount; ch < model::kChannelCount; ++ch) load(EditorKind::OutputPeq, ch);
  // The delay windows are single windows, found under the first input and the first output
  // channel.
  load(EditorKind::InputDelay, 0);
  load(EditorKind::OutputDelay, model::kInputCount);
  // The matrix window has no EditorTarget and refreshes through this optional callback.
  if (windows_.matrixUpdateButtons) windows_.matrixUpdateButtons();
  for (int ch = model::kInputCount; ch < model::kChannelCount; ++ch) load(EditorKind::Comp, ch);

  diagram_->RefreshRouting(model);
  strips_->RefreshFromModel(model);
  ShowChannelNames();
  if (windows_.linkShowMask) {
    for (int ch = 0; ch < model::kChannelCount; ++ch) windows_.linkShowMask(ch, model.GetLinkMask(ch));
  }
  ShowTestSource();
  if (windows_.testShowSource) windows_.testShowSource(model.GetTestSource(), model.GetTestFreq());
  host_.setUiSync(wasSync);
}

void MainPanel::ShowChannelNames() {
  for (int ch = 0; ch < model::kChannelCount; ++ch)
    diagram_->ShowChannelName(ch, NameFromBytes(GetChannelName(ch), kChannelNameSize));
}

std::string_view MainPanel::GetChannelName(int ch) const {
  return host_.unitControl().GetChannelName(ch);
}

void MainPanel::SetChannelName(int ch, std::string_view nameBytes) {
  if (!IsValidChannel(ch)) return;
  // The diagram shows the name first; the model then stores it and sends it unless sending is
  // suppressed.
  diagram_->ShowChannelName(ch, NameFromBytes(nameBytes, kChannelNameSize));
  host_.unitControl().SetChannelName(ch, nameBytes);
}

void MainPanel::ShowTestSource() {
  const LUnitControl& model = host_.unitControl();
  // When TestSourceIndicator gives nothing, the indicator keeps what it showed.
  if (const auto view = TestSourceIndicator(model.GetTestSource(), model.GetTestFreq()))
    diagram_->ShowTestSource(view->text, view->visible);
}

void MainPanel::LevelReply(std::span<const uint8_t> payload) {
  const auto reading = DecodeLevelReply(payload);
  if (!reading) return;
  const LUnitControl& model = host_.unitControl();
  for (int ch = 0; ch < model::kChannelCount; ++ch) {
    const double db = reading->db[static_cast<std::size_t>(ch)];
    // An input's level reaches only its gate window; an output's reaches the matrix, its
    // compressor window and the limiter lamps.
    if (IsInputChannel(ch)) {
      if (EditorTarget* gate = windows_.Find(EditorKind::Gate, ch))
        gate->SetLevelMeter(static_cast<float>(db));
    } else {
      if (windows_.matrixSetLevelMeter) windows_.matrixSetLevelMeter(ch, db);
      EditorTarget* comp = windows_.Find(EditorKind::Comp, ch);
      if (comp) comp->SetLevelMeter(static_cast<float>(db));
      // SideIndex makes the first output bit 0 of the mask; a compressor ratio of 0 keeps the lamp
      // off even when its bit is set.
      const bool limiting = LimiterLampOn(reading->limiterMask, SideIndex(ch), model.GetComp(ch).ratio);
      strips_->SetLimitBar(ch, limiting ? 100 : 0);
      if (comp) comp->SetLimitMeter(limiting ? 100.0f : 0.0f);
    }
    // A silent channel (raw 0, about -283 dB) gives position 0.
    strips_->SetLevelBar(ch, LevelBarPosition(db));
  }
}

void MainPanel::ResetMeters() {
  for (int ch = 0; ch < model::kChannelCount; ++ch) {
    // -69 dB lies below the -68 dB bottom, so every bar goes to 0.
    strips_->SetLevelBar(ch, LevelBarPosition(kEmptyMeterDb));
    if (IsOutputChannel(ch)) {
      strips_->SetLimitBar(ch, 0);
      if (windows_.matrixSetLevelMeter) windows_.matrixSetLevelMeter(ch, kEmptyMeterDb);
      if (windows_.matrixSetLimitMeter) windows_.matrixSetLimitMeter(ch, 0);
    }
  }
  // Both kinds are looked up on every channel; a window that Find does not return is skipped.
  for (int ch = 0; ch < model::kChannelCount; ++ch) {
    if (EditorTarget* gate = windows_.Find(EditorKind::Gate, ch))
      gate->SetLevelMeter(static_cast<float>(kEmptyMeterDb));
    if (EditorTarget* comp = windows_.Find(EditorKind::Comp, ch)) {
      comp->SetLevelMeter(static_cast<float>(kEmptyMeterDb));
      comp->SetLimitMeter(0.0f);
    }
  }
  // Hides the indicator while keeping its current text.
  diagram_->ShowTestSource(diagram_->TestSourceLabel()->text(), false);
}

void MainPanel::ApplyLanguage() {
  strips_->UpdateLanguage();
  diagram_->UpdateLanguage();
  auto update = [&](EditorKind kind, int ch) {
    if (EditorTarget* window = windows_.Find(kind, ch)) window->UpdateLanguage();
  };
  for (int ch = 0; ch < model::kInputCount; ++ch) update(EditorKind::Gate, ch);
  for (int ch = model::kInputCount; ch < model::kChannelCount; ++ch) update(EditorKind::Comp, ch);
  update(EditorKind::OutputDelay, model::kInputCount);
  for (int ch = 0; ch < model::kInputCount; ++ch) update(EditorKind::InputPeq, ch);
  for (int ch = model::kInputCount; ch < model::kChannelCount; ++ch) update(EditorKind::OutputPeq, ch);
}

void MainPanel::ShowEditor(EditorKind kind, int ch) {
  if (EditorTarget* window = windows_.Find(kind, ch)) window->ShowEditor();
}

void MainPanel::BlockClicked(Block block, int ch) {
  // The side decides which PEQ window the filter blocks open.
  const bool input = IsInputChannel(ch);
  switch (block) {
    case Block::Name:
      host_.openChannelNameDialog(ch, NameFromBytes(GetChannelName(ch), kChannelNameSize));
      break;
    case Block::Gain:
    case Block::Polarity:
    case Block::Mute:
      HighlightStrip(ch);
      break;
    case Block::Gate:
      ShowEditor(EditorKind::Gate, ch);
      break;
    case Block::HighPass:
    case Block::LowPass:
    case Block::Peq:
    case Block::Xover:
      ShowEditor(input ? EditorKind::InputPeq : EditorKind::OutputPeq, ch);
      break;
    case Block::Comp:
      ShowEditor(EditorKind::Comp, ch);
      break;
    case Block::Delay:
      // The delay block opens the output delay window; the input delay window is not opened from
      // here.
      ShowEditor(EditorKind::OutputDelay, ch);
      break;
  }
}

void MainPanel::HighlightStrip(int ch) {
  if (!IsValidChannel(ch)) return;
  strips_->Highlight(ch);
  // FaderJumpPoint's coordinates are taken relative to the top-level window's outer corner, as
  // JumpToFader expects.
  const QPoint target = FaderJumpPoint(ch);
  JumpToFader(target.x(), target.y());
}

void MainPanel::JumpToFader(int x, int y) {
  QWidget* top = window();
  // frameGeometry includes the title bar, which is why the offsets count from the outer corner.
  const QPoint global = top->frameGeometry().topLeft() + QPoint(x, y);
  QCursor::setPos(global);
  // The click goes to what lies under the point; in this layout that is the
  // strip's level meter, which ignores it.
  QWidget* target = top->childAt(top->mapFromGlobal(global));
  if (!target) return;
  const QPointF local = target->mapFromGlobal(QPointF(global));
  // A press carrying the left button, then a release with no button held, as a real click would
  // produce.
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, local, QPointF(global), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    // sendEvent delivers each event at once, before the next one is built.
    QApplication::sendEvent(target, &event);
  }
}
