/*
 * A dialog that edits every channel's name in one grid, with inputs in one group box and outputs
 * in another, its controls made on first show. Each showDialog reloads every edit from the host,
 * so typing left from an earlier Exit is dropped. Set compares each edit with the host's stored
 * bytes, passes only changed names on to the host, then closes.
 */
#include "app/dialogs/fm_ch_name_list.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/channel_labels.h"
#include "app/dialogs/dialog_parts.h"
#include "app/dialogs/edit_dialog_hosts.h"
#include "app/dialogs/name_fields.h"
#include "app/dialogs/open_modal.h"
#include "app/name_codec.h"
#include "editors/main_window_services.h"

namespace {
// Inputs in one column, outputs in two of equal height.
constexpr int kOutputRowsPerColumn = (model::kOutputCount + 1) / 2;
}  // namespace

TfmChNameList::TfmChNameList(MainWindowServices& services, ChannelNameHost& host, QWidget* parent)
    : BuiltOnFirstShow<QDialog>(parent), services_(services), host_(host) {
  setObjectName("fmChNameList");
}

void TfmChNameList::BuildContents() {
  gbInChNameList_ = new QGroupBox(this);
  gbInChNameList_->setObjectName("gbInChNameList");
  gbOutChNameList_ = new QGroupBox(this);
  gbOutChNameList_->setObjectName("gbOutChNameList");
  auto* inGrid = new QGridLayout(gbInChNameList_);
  auto* outGrid = new QGridLayout(gbOutChNameList_);
  for (auto* grid : {inGrid, outGrid}) {
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
  }
  for (int ch = 0; ch < model::kChannelCount; ++ch) {
    const bool input = IsInputChannel(ch);
    QWidget* box = input ? gbInChNameList_ : gbOutChNameList_;
    auto* label = new QLabel(ChannelNameSuffix(ch), box);
    label->setObjectName("lbChNameList" + ChannelNameSuffix(ch));
    QLineEdit* edit = NameEdit(box, "edMatrixChName" + ChannelNameSuffix(ch),
                               static_cast<int>(kChannelNameBytes), 10);
    edits_[static_cast<std::size_t>(ch)] = edit;
    const int side = SideIndex(ch);
    // Outputs fill one column top to bottom, then the next; each pair takes two grid columns,
    // label then edit. With 7 outputs, rows per column is 4, and output side 5 goes to row 1,
    // column 2.
    const int row = input ? side : side % kOutputRowsPerColumn;
    const int column = input ? 0 : 2 * (side / kOutputRowsPerColumn);
    QGridLayout* grid = input ? inGrid : outGrid;
    grid->addWidget(label, row, column);
    grid->addWidget(edit, row, column + 1);
  }
  inGrid->setRowStretch(kOutputRowsPerColumn, 1);

  btnOK_ = DialogButton(this, "btnOK");
  btnCancel_ = DialogButton(this, "btnCancel");
  connect(btnOK_, &QPushButton::clicked, this, &TfmChNameList::SetClicked);
  connect(btnCancel_, &QPushButton::clicked, this, &TfmChNameList::reject);

  auto* blocks = new QHBoxLayout;
  blocks->setSpacing(12);
  blocks->addWidget(gbInChNameList_);
  blocks->addWidget(gbOutChNameList_);
  QBoxLayout* layout = DialogLayout(*this);
  layout->addLayout(blocks);
  layout->addLayout(ButtonRow({btnOK_, btnCancel_}));
}

QLineEdit* TfmChNameList::nameEdit(int ch) const {
  EnsureBuilt();
  // A channel outside the valid range gives null, after the controls are built.
  return IsValidChannel(ch) ? edits_[static_cast<std::size_t>(ch)] : nullptr;
}

void TfmChNameList::FillFromModel() {
  for (int ch = 0; ch < model::kChannelCount; ++ch)
    edits_[static_cast<std::size_t>(ch)]->setText(NameFromBytes(host_.channelName(ch), kChannelNameBytes));
}

void TfmChNameList::showDialog(QWidget* opener) {
  EnsureBuilt();
  FillFromModel();
  // Captions are set on each open, so they follow a language change.
  setWindowTitle(services_.languageText("SID_CH_NAME_LIST"));
  gbInChNameList_->setTitle(QStringLiteral(" In "));
  gbOutChNameList_->setTitle(QStringLiteral(" Out "));
  btnOK_->setText(services_.languageText("SID_SET"));
  btnCancel_->setText(services_.languageText("SID_EXIT"));
  openModalAbove(this, opener);
}

void TfmChNameList::SetClicked() {
  for (int ch = 0; ch < model::kChannelCount; ++ch) {
    QLineEdit* edit = edits_[static_cast<std::size_t>(ch)];
    const std::string typed = WideToAnsi(edit->text());
    // The stored bytes are compared up to the first NUL, or all 8 when there is none; for example
    // stored "Vox" plus five NULs equals typed "Vox", so that channel is skipped.
    const std::string_view stored = host_.channelName(ch).substr(0, kChannelNameBytes);
    if (typed == stored.substr(0, stored.find('\0'))) continue;  // unchanged: neither stored nor sent
    const std::string name = TypedChannelName(edit->text());
    // The edit is rewritten with the cut, padded name as it will be stored.
    edit->setText(NameFromBytes(name, kChannelNameBytes));
    host_.setChannelName(ch, name);
  }
  // Accepts after every channel has been handled, changed or not.
  accept();
}
