// The main window's working area: a header row for the main window's own
// controls, the block diagram and the channel strips, laid out at the
// positions the pointer targets rely on (strip frame 374 pixels below the top
// of the client area). It does what the main window does with them:
// refreshing every window from the model, metering, re-captioning on a
// language switch, the channel names, the link operations and the clicks on
// the diagram's blocks.
#pragma once
#include <QWidget>
#include <cstdint>
#include <span>
#include <string_view>

#include "app/block_diagram.h"
#include "app/channel_strips.h"
#include "app/editor_targets.h"
#include "app/link_operations.h"

class LUnitControl;
class MainPanelHost;

class MainPanel : public QWidget {
  Q_OBJECT
 public:
  MainPanel(MainPanelHost& host, EditorTargets& windows, QWidget* parent = nullptr);

  // Where the main window puts its own controls (preset labels, buttons).
  QWidget* Header() const { return header_; }
  ChannelStrips& Strips() const { return *strips_; }
  BlockDiagram& Diagram() const { return *diagram_; }
  LinkOperations& Links() { return links_; }

  // Every window from the model, sending suppressed.
  void RefreshAll();
  void ShowChannelNames();
  void ShowTestSource();
  // Name bytes (NUL-padded) onto the name block and into the model, which
  // sends them unless sending is suppressed.
  void SetChannelName(int ch, std::string_view nameBytes);
  // The model's 8 name bytes of ch.
  std::string_view GetChannelName(int ch) const;

  // The level reply: the strips' meters, the gate, compressor and matrix
  // windows. A payload too short for every channel changes nothing.
  void LevelReply(std::span<const uint8_t> payload);
  // Every meter empty; the test-signal indicator hidden.
  void ResetMeters();

  // The strips' and the diagram's texts, then every editor window but the
  // input delay window, in the fixed order.
  void ApplyLanguage();

  // Highlights the strip and moves the pointer to it (block GAIN, POL, MUTE).
  void HighlightStrip(int ch);
  // Moves the pointer to (x, y) of the top-level window (relative to its
  // outer top-left corner) and clicks there.
  void JumpToFader(int x, int y);

 private:
  void BlockClicked(Block block, int ch);
  void ShowEditor(EditorKind kind, int ch);

  MainPanelHost& host_;
  EditorTargets& windows_;
  LinkOperations links_;
  QWidget* header_ = nullptr;
  BlockDiagram* diagram_ = nullptr;
  ChannelStrips* strips_ = nullptr;
};
