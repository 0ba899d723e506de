// The channel strips of the main window: per channel a gain fader with its
// decibel edit, a polarity and a mute button, the level meter and, for
// outputs, the limiter meter. Fader, edit and buttons change the model
// directly (which stores and sends) and then show the new value on every
// strip of the channel's link group.
//
// Every control carries its channel in the "tag" property and is named from a
// prefix and the channel's letter or digit (isGainInA, rzbMuteOut3, ...).
#pragma once
#include <QFrame>
#include <QTimer>
#include <array>

#include "model_config.h"

class BitmapButton;
class LevelBar;
class LUnitControl;
class MainPanelHost;
class QLabel;
class QLineEdit;
class TrackBar;

// One strip: the controls, laid out; behaviour lives in ChannelStrips.
class ChannelStrip : public QFrame {
  Q_OBJECT
 public:
  ChannelStrip(int ch, QWidget* parent);

  int channel() const { return ch_; }
  void setHighlighted(bool lit);
  bool isHighlighted() const { return lit_; }

  TrackBar* fader = nullptr;        // isGain..
  QLineEdit* gainEdit = nullptr;    // edGain..
  QLabel* gainLabel = nullptr;      // lbShowGain..
  BitmapButton* phase = nullptr;    // rzbPhase..
  QLabel* phaseLabel = nullptr;     // lbShowPhase..
  BitmapButton* mute = nullptr;     // rzbMute..
  QLabel* muteLabel = nullptr;      // lbShowMute..
  QLabel* nameLabel = nullptr;      // lbGain..: "In A" .. "Out 8"
  LevelBar* level = nullptr;        // pbLevel..
  LevelBar* limit = nullptr;        // pbLimitOut.. (outputs only)

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int ch_;
  bool lit_ = false;
};

class ChannelStrips : public QWidget {
  Q_OBJECT
 public:
  ChannelStrips(MainPanelHost& host, QWidget* parent);

  ChannelStrip& Strip(int ch) const { return *strips_[static_cast<std::size_t>(ch)]; }

  // Faders, edits, mute and polarity from the model; the caller holds the
  // send-suppress flag.
  void RefreshFromModel(const LUnitControl& model);

  // Show a value on every strip of ch's link group.
  void MirrorGain(int ch, int position);
  void MirrorMute(int ch, bool on);
  void MirrorPolarity(int ch, bool on);

  void SetLevelBar(int ch, int position);
  void SetLimitBar(int ch, int position);

  // Texts from the language table (mute, polarity and gain labels).
  void UpdateLanguage();

  // Lights the strip for one second; a second call within it moves the light
  // to the other strip without restarting the second.
  void Highlight(int ch);
  int HighlightChannel() const { return highlightChannel_; }
  bool IsHighlightRunning() const { return lightTimer_.isActive(); }

 private:
  void FaderChanged(int ch, int position);
  // The typed gain of ch's edit, on Enter or when the edit loses the focus.
  void GainTyped(int ch, bool enterPressed);
  void PhaseClicked(int ch);
  void MuteClicked(int ch);
  void ShowPhaseLabel(int ch);
  bool eventFilter(QObject* watched, QEvent* event) override;
  template <typename Visit>
  void ForEachLinked(int ch, Visit visit);

  MainPanelHost& host_;
  std::array<ChannelStrip*, model::kChannelCount> strips_{};
  QTimer lightTimer_;
  int highlightChannel_ = 0;
};
