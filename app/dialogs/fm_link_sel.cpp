/*
 * Builds the link matrix as two group boxes of button triangles and keeps them in step with a
 * LinkMatrix held as data. ShowLinkMask and row clicks change matrix_, then ShowMatrix repaints
 * every button from it; before the dialog is built, only the data changes. SetClicked turns
 * matrix_ into a LinkPlan against the host's current masks and carries out its steps. ExitClicked
 * rebuilds matrix_ from the host when there were edits. changed_ records whether a row was clicked
 * since the last opening, Set or Exit.
 */
#include "app/dialogs/fm_link_sel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "app/channel_labels.h"
#include "app/dialogs/dialog_parts.h"
#include "app/dialogs/edit_dialog_hosts.h"
#include "app/dialogs/open_modal.h"
#include "controls/bitmap_button.h"
#include "device/channel_index.h"
#include "editors/main_window_services.h"

namespace {
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 24;
constexpr int kRowGroup = 1;  // one radio group per row box
}  // namespace

TfmLinkSel::TfmLinkSel(MainWindowServices& services, LinkDialogHost& host, QWidget* parent)
    : BuiltOnFirstShow<QDialog>(parent), services_(services), host_(host) {
  setObjectName("fmLinkSel");
  setWindowTitle("Link Selection");
}

void TfmLinkSel::BuildContents() {
  bnSet_ = DialogButton(this, "bnSet");
  bnExit_ = DialogButton(this, "bnExit");
  connect(bnSet_, &QPushButton::clicked, this, &TfmLinkSel::SetClicked);
  connect(bnExit_, &QPushButton::clicked, this, &TfmLinkSel::ExitClicked);

  auto* sides = new QHBoxLayout;
  sides->setSpacing(12);
  sides->addWidget(BuildSide(true), 0, Qt::AlignTop);
  sides->addWidget(BuildSide(false), 0, Qt::AlignTop);
  QBoxLayout* layout = DialogLayout(*this);
  layout->addLayout(sides);
  layout->addLayout(ButtonRow({bnSet_, bnExit_}));
  ShowMatrix();
}

QGroupBox* TfmLinkSel::BuildSide(bool inputs) {
  auto* side = new QGroupBox(this);
  side->setObjectName(inputs ? "rzgLinkSelIn" : "rzgLinkSelOut");
  side->setTitle(inputs ? QStringLiteral(" In ") : QStringLiteral(" Out "));
  auto* grid = new QGridLayout(side);
  grid->setHorizontalSpacing(0);
  grid->setVerticalSpacing(4);
  // Outputs follow the inputs in channel numbering, so `first` is the side's lowest channel and
  // the side's column k is channel first + k.
  const int first = inputs ? 0 : model::kInputCount;
  const int count = inputs ? model::kInputCount : model::kOutputCount;
  // The column headings: the leader a row joins by its button there.
  for (int k = 0; k < count; ++k) {
    auto* heading = new QLabel(ChannelNameSuffix(first + k), side);
    heading->setObjectName("lbLinkSel" + ChannelNameSuffix(first + k));
    heading->setAlignment(Qt::AlignCenter);
    // The heading is 4 wider than a button (54 against 50), matching the 4 of spacing between
    // buttons, so each heading sits over its column of buttons.
    heading->setFixedWidth(kButtonWidth + 4);
    grid->addWidget(heading, 0, k);
  }
  for (int row = 0; row < count; ++row) {
    const int ch = first + row;
    // One box per row: its buttons form the row's radio group.
    auto* rowBox = new QWidget(side);
    rowBox->setObjectName("rzgLinkSel" + ChannelNameSuffix(ch));
    auto* line = new QHBoxLayout(rowBox);
    line->setContentsMargins(2, 0, 2, 0);
    line->setSpacing(4);
    // Row `row` gets row + 1 buttons, for columns 0 to row. This gives the lower triangle, and the
    // last button of each row is the channel's own column.
    for (int k = 0; k <= row; ++k) {
      auto* button = new BitmapButton(ChannelNameSuffix(ch), rowBox);
      button->setObjectName(QStringLiteral("rzb%1Link%2%3")
                                .arg(ChannelMark(ch), inputs ? "In" : "Out", ChannelMark(first + k)));
      button->setGroupIndex(kRowGroup);
      button->setFixedSize(kButtonWidth, kButtonHeight);
      // The tag is the side index of the column, not its channel number.
      SetTag(button, k);
      const int col = first + k;
      // ch and col are captured as whole-program channel numbers, so matrix_.Click receives
      // channels and not side indices.
      connect(button, &BitmapButton::clicked, this, [this, ch, col] { RowClicked(ch, col); });
      // Stored at the side index k, the same slot button() reaches through SideIndex(col).
      buttons_[static_cast<std::size_t>(ch)][static_cast<std::size_t>(k)] = button;
      line->addWidget(button);
    }
    line->addStretch();
    // Row boxes go from grid row 1 down, under the headings in row 0, each spanning every column.
    grid->addWidget(rowBox, row + 1, 0, 1, count);
  }
  return side;
}

BitmapButton* TfmLinkSel::button(int ch, int col) const {
  // Out-of-range channels, pairs from different sides and cells above the diagonal are refused
  // before anything is built; for example, button(ch, ch + 1) returns null and leaves the dialog
  // unbuilt.
  if (!IsValidChannel(ch) || !IsValidChannel(col) || IsInputChannel(ch) != IsInputChannel(col) ||
      col > ch)
    return nullptr;
  EnsureBuilt();
  return buttons_[static_cast<std::size_t>(ch)][static_cast<std::size_t>(SideIndex(col))];
}

void TfmLinkSel::ShowMatrix() {
  // BuildContents calls ShowMatrix at its end, so masks that arrived before the build still reach
  // the buttons.
  if (!IsBuilt()) return;  // the buttons show the matrix when they are made
  for (int ch = 0; ch < model::kChannelCount; ++ch) {
    // Runs from the side's first channel up to the diagonal, the same cells BuildSide made, so
    // button() never returns null in this loop.
    for (int col = SideFirstChannel(ch); col <= ch; ++col) {
      BitmapButton* b = button(ch, col);
      b->setEnabled(matrix_.Enabled(ch, col));
      // A button is shown down only where its column is the channel the matrix reports as chosen
      // for that row.
      b->setDown(matrix_.Chosen(ch) == col);
    }
  }
}

void TfmLinkSel::ShowLinkMask(int ch, uint16_t mask) {
  matrix_.ShowLinkMask(ch, mask);
  ShowMatrix();
}

void TfmLinkSel::showDialog(QWidget* opener) {
  EnsureBuilt();
  setWindowTitle(services_.languageText("SID_LINK_TITLE"));
  bnSet_->setText(services_.languageText("SID_SET"));
  bnExit_->setText(services_.languageText("SID_EXIT"));
  // Reset on each opening, so Exit without a click leaves the matrix as the last refresh left it.
  changed_ = false;
  openModalAbove(this, opener);
}

void TfmLinkSel::RowClicked(int ch, int col) {
  changed_ = true;
  matrix_.Click(ch, col);
  ShowMatrix();
}

void TfmLinkSel::SetClicked() {
  // The plan compares matrix_ with the host's masks, read through the lambda. Steps are run in the
  // order the plan lists them, each either copying settings onto a channel or storing one mask.
  const LinkPlan plan = PlanLinkSet(matrix_, [this](int ch) { return host_.linkMask(ch); });
  for (const LinkStep& step : plan.steps) {
    if (step.kind == LinkStep::Kind::Copy)
      host_.copyOntoJoiningChannel(step.channel, step.value);
    else
      host_.setLinkMask(step.channel, static_cast<uint16_t>(step.value));
  }
  // The program is reloaded only when the plan reports a change.
  if (plan.changed) host_.reloadAfterLink();
  changed_ = false;
  // QDialog::accept rather than reject, so the discard path in the reject override is not taken
  // after Set.
  QDialog::accept();
}

void TfmLinkSel::ExitClicked() {
  if (changed_) {
    // The edits are dropped: the matrix shows the model's groups again,
    // whatever the edits had done to it.
    matrix_ = LinkMatrix();
    // A fresh LinkMatrix is given every channel's stored mask in channel order, the same order the
    // main window's refresh uses.
    for (int ch = 0; ch < model::kChannelCount; ++ch) matrix_.ShowLinkMask(ch, host_.linkMask(ch));
    ShowMatrix();
    changed_ = false;
  }
  // The base class reject is called explicitly, since reject() itself is overridden to come here.
  QDialog::reject();
}

void TfmLinkSel::reject() { ExitClicked(); }
