/*
 * Shows the PEQ settings of one channel without editing them. BuildControls creates a hidden
 * TMyPEQAllpass that holds each band's values, plus the crossover labels, a band table and
 * disabled buttons. LoadControls copies every band from the model into the holder and the table,
 * sets the bypass button and fills the crossover texts. ResetAllBands sends default bands to the
 * processor and writes them into a copy of the preset image, which then replaces the model's
 * image. SelectBand keeps the holder's current band and the table's selected row in step.
 */
#include "editors/input/peq_editor_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "editors/main_window_services.h"
#include "controls/bitmap_button.h"
#include "device/cm_mcs_records.h"
#include "device/preset_image.h"
#include "device/shared_constants.h"
#include "device/unit_control.h"
#include "device/value_encodings.h"
#include "eqview/band_value_text.h"
#include "eqview/my_peq_allpass.h"
#include "model_config.h"

namespace {
enum Column { BandColumn, FreqColumn, GainColumn, QColumn, TypeColumn, BypassColumn, ColumnCount };
constexpr int kInputBands = 5;
constexpr int kOutputBands = 7;

// The type name is trimmed and left empty for a type outside CrossoverTypeNames, so a type of -1
// gives the frequency text followed by two spaces only.
QString crossoverText(int freqIndex, int type) {
  const QString name = type >= 0 && type < int(CrossoverTypeNames.size())
                           ? QString::fromLatin1(CrossoverTypeNames[type].data(),
                                                 CrossoverTypeNames[type].size()).trimmed()
                           : QString();
  return QString::fromStdString(FrequencyText(FreqIndexToHz(freqIndex))) + "  " + name;
}
}  // namespace

PeqEditorWindow::PeqEditorWindow(MainWindowServices& services, int channel, QWidget* parent)
    : EqWindowBase(services, channel, parent),
      bandCount_(channel < model::kInputCount ? kInputBands : kOutputBands) {
  setObjectName("fmPeq" + ChannelName(channel));
  UpdateLanguage();
}

void PeqEditorWindow::BuildControls() {
  peqPeq_ = new TMyPEQAllpass(this);
  peqPeq_->setObjectName("peqPeq");
  // The holder is sized to the band count, so the band indexes used below stay within it.
  peqPeq_->SetChannelNumber(bandCount_);
  // It is hidden and serves only to hold values; ApplyLanguage reads the bands back from it to
  // redraw the rows.
  peqPeq_->hide();

  lbKeyHelp_ = new QLabel(this);
  lbHighPass_ = new QLabel(this);
  lbLowPass_ = new QLabel(this);
  lbHighPassValue_ = new QLabel(this);
  lbLowPassValue_ = new QLabel(this);
  auto* crossover = new QGridLayout;
  crossover->addWidget(lbHighPass_, 0, 0);
  crossover->addWidget(lbHighPassValue_, 0, 1);
  crossover->addWidget(lbLowPass_, 1, 0);
  crossover->addWidget(lbLowPassValue_, 1, 1);
  crossover->setColumnStretch(1, 1);

  // Rows are bands and columns follow the Column enum. An item is created for every cell so that
  // the later item(...)->setText calls always find one.
  bands_ = new QTableWidget(bandCount_, ColumnCount, this);
  bands_->setObjectName("lvBand");
  bands_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  bands_->setSelectionBehavior(QAbstractItemView::SelectRows);
  bands_->setSelectionMode(QAbstractItemView::SingleSelection);
  bands_->verticalHeader()->hide();
  bands_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  for (int band = 0; band < bandCount_; ++band)
    for (int column = 0; column < ColumnCount; ++column) {
      auto* item = new QTableWidgetItem(column == BandColumn ? QString::number(band + 1) : "");
      item->setTextAlignment(Qt::AlignCenter);
      bands_->setItem(band, column, item);
    }
  // The minimum height takes the header, one default-height row per band and the frame on both
  // sides, so every band row fits without scrolling.
  bands_->setMinimumSize(460, bands_->horizontalHeader()->sizeHint().height() +
                                   bandCount_ * bands_->verticalHeader()->defaultSectionSize() +
                                   2 * bands_->frameWidth());

  // Editing the bands comes with the full editor; the buttons show the
  // window's commands and the EQ bypass state meanwhile.
  rzbBypassEq_ = new BitmapButton({}, this);
  // As a toggle it can hold the pressed look that LoadControls sets from the channel's EQ bypass
  // bit.
  rzbBypassEq_->setToggle(true);
  rzbResetEq_ = new BitmapButton({}, this);
  rzbShowAllEq_ = new BitmapButton({}, this);
  auto* buttons = new QHBoxLayout;
  for (BitmapButton* button : {rzbBypassEq_, rzbResetEq_, rzbShowAllEq_}) {
    button->setEnabled(false);
    button->setMinimumWidth(100);
    buttons->addWidget(button);
  }
  buttons->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(14, 12, 14, 12);
  layout->addLayout(crossover);
  layout->addWidget(bands_);
  layout->addLayout(buttons);
  layout->addWidget(lbKeyHelp_);
  // Called last because it needs both the holder and the table.
  SelectBand(0);
}

QString PeqEditorWindow::Caption() const {
  const bool input = ChannelIndex() < model::kInputCount;
  return text(input ? "SID_IN_PEQ" : "SID_OUT_PEQ") + " : " + ChannelName(ChannelIndex());
}

void PeqEditorWindow::ApplyLanguage() {
  lbKeyHelp_->setText(text("SID_PARAM_KEY"));
  lbHighPass_->setText(text("SID_HPF"));
  lbLowPass_->setText(text("SID_LPF"));
  bands_->setHorizontalHeaderLabels({text("SID_EQ_BAND"), text("SID_EQ_FREQ"), text("SID_EQ_GAIN"),
                                     text("SID_EQ_BW"), text("SID_EQ_TYPE"),
                                     text("SID_EQ_BYPASS")});
  bands_->setToolTip(text("SID_HLP_FREQ") + " / " + text("SID_HLP_SLOP"));
  rzbBypassEq_->setText(text("SID_BYPASS_EQ"));
  rzbResetEq_->setText(text("SID_RESET_EQ"));
  rzbShowAllEq_->setText(text("SID_SHOW_ALL_EQ"));
  // The band types in the new language.
  for (int band = 0; band < bandCount_; ++band)
    ShowBand(band, peqPeq_->GetFreqValue(band), peqPeq_->GetQPosition(band),
             peqPeq_->GetGainValue(band), peqPeq_->GetTypeValue(band),
             peqPeq_->GetBypassValue(band));
}

// The type text comes from the language key built from the number, e.g. type 3 looks up
// SID_EQ_TYPE3; a type outside 0..6 leaves the cell empty.
void PeqEditorWindow::ShowBand(int band, double hz, int qIndex, double db, int type, bool bypass) {
  bands_->item(band, FreqColumn)->setText(QString::fromStdString(FrequencyText(hz)));
  bands_->item(band, GainColumn)->setText(QString::fromStdString(GainText(db)));
  // The Q column stores an index, which is turned into a Q value before it is formatted.
  bands_->item(band, QColumn)->setText(QString::fromStdString(QText(QIndexToQ(qIndex))));
  const QByteArray typeKey = "SID_EQ_TYPE" + QByteArray::number(type);
  bands_->item(band, TypeColumn)->setText(type >= 0 && type <= 6 ? text(typeKey.constData()) : "");
  bands_->item(band, BypassColumn)->setText(bypass ? "X" : "");
}

void PeqEditorWindow::LoadControls(LUnitControl& model) {
  const int ch = ChannelIndex();
  for (int band = 0; band < bandCount_; ++band) {
    const PeqBand peq = model.GetPeqBand(ch, band);
    const bool bypass = model.GetPeqBypass(ch, band);
    const double hz = FreqIndexToHz(peq.freqIndex);
    const double db = PeqGainIndexToDb(peq.gainIndex);
    // The holder and the row get the same converted values, so ApplyLanguage can later redraw the
    // rows from the holder alone.
    peqPeq_->SetEqParamValue(band, hz, peq.qIndex, db, peq.peqType, bypass);
    ShowBand(band, hz, peq.qIndex, db, peq.peqType, bypass);
  }
  // Outputs are counted from the first output, so channel kInputCount + 1 gives side 1; the bypass
  // mask is then read at bit `side`.
  const int side = ch < model::kInputCount ? ch : ch - model::kInputCount;
  rzbBypassEq_->setDown((model.GetEqBypassMask(ch) >> side) & 1);
  const CrossoverParams crossover = model.GetCrossover(ch);
  lbHighPassValue_->setText(crossoverText(crossover.highPassFreq, crossover.highPassType));
  lbLowPassValue_->setText(crossoverText(crossover.lowPassFreq, crossover.lowPassType));
}

void PeqEditorWindow::ResetAllBands() {
  EnsureBuilt();
  MainWindowServices& main = services();
  LUnitControl& model = main.unitControl();
  const int ch = ChannelIndex();
  // The model keeps what the processor is sent (this channel's bands, not
  // bypassed), so that a later save or refresh does not bring the old bands
  // back; storing it directly sends nothing twice.
  PresetImage image = model.GetImage();
  // Works on a copy of the image, so the model changes in a single step at ReplaceImage.
  uint16_t bandBypass = image.Word(kImageLayout.BandBypassMask(ch));
  // The loop runs from the highest band down, so band 0 is the holder's current band when it ends.
  for (int band = bandCount_ - 1; band >= 0; --band) {
    peqPeq_->SetNowIndex(band);
    const PeqBand peq = model.GetDefaultPeqBand(ch, band);
    // Each default band is sent with bypass 0.
    main.sendCommand(CM_MCS_PEQ(main.deviceId(), uint8_t(ch), uint8_t(band), peq, 0), 1);
    image.WritePeqBand(kImageLayout.PeqBand(ch, band), peq);
    // Clears only this band's bit; for band 2, a mask of 0b0101 becomes 0b0001.
    bandBypass = uint16_t(bandBypass & ~(1u << band));
    const double hz = FreqIndexToHz(peq.freqIndex);
    const double db = PeqGainIndexToDb(peq.gainIndex);
    peqPeq_->SetEqParamValue(band, hz, peq.qIndex, db, peq.peqType, false);
    ShowBand(band, hz, peq.qIndex, db, peq.peqType, false);
  }
  // The mask is written back once, after every band bit has been cleared.
  image.SetWord(kImageLayout.BandBypassMask(ch), bandBypass);
  model.ReplaceImage(image);
  SelectBand(0);
}

void PeqEditorWindow::SelectBand(int band) {
  // The holder and the table are set together, so they agree on which band is current.
  peqPeq_->SetNowIndex(band);
  bands_->selectRow(band);
}

int PeqEditorWindow::SelectedBand() const {
  EnsureBuilt();
  const auto rows = bands_->selectionModel()->selectedRows();
  // Returns -1 when no row is selected; with single selection, the first selected row is the only
  // one.
  return rows.isEmpty() ? -1 : rows.first().row();
}
