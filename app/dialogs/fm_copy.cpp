/*
 * A copy dialog with one group per side, each holding an editable source list, an editable
 * destination list and a Copy button, built on first show. A Copy click reads both lists for its
 * side, maps the chosen positions to channel numbers and passes them to the host; Exit only
 * closes.
 */
#include "app/dialogs/fm_copy.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/channel_labels.h"
#include "app/dialogs/dialog_parts.h"
#include "app/dialogs/edit_dialog_hosts.h"
#include "app/dialogs/open_modal.h"
#include "editors/main_window_services.h"

// The position of the item whose text equals what the edit shows, using Qt's default exact,
// case-sensitive match; any other typed text gives -1.
int CopyListChoice(const QComboBox& list) { return list.findText(list.currentText()); }

TfmCopy::TfmCopy(MainWindowServices& services, LinkDialogHost& host, QWidget* parent)
    : BuiltOnFirstShow<QDialog>(parent), services_(services), host_(host) {
  setObjectName("fmCopy");
}

void TfmCopy::BuildContents() {
  bnExit_ = DialogButton(this, "bnExit");
  connect(bnExit_, &QPushButton::clicked, this, &TfmCopy::reject);

  QBoxLayout* layout = DialogLayout(*this);
  layout->addWidget(BuildSide(true, cbInSource_, cbInDestination_, bnInChCopy_));
  layout->addWidget(BuildSide(false, cbOutSource_, cbOutDestination_, bnOutChCopy_));
  layout->addLayout(ButtonRow({bnExit_}));
}

QGroupBox* TfmCopy::BuildSide(bool inputs, QComboBox*& source, QComboBox*& destination,
                              QPushButton*& copy) {
  const char* side = inputs ? "In" : "Out";
  auto* box = new QGroupBox(inputs ? QStringLiteral(" In ") : QStringLiteral(" Out "), this);
  box->setObjectName(QStringLiteral("gb%1Copy").arg(side));
  QStringList items;
  // Input channels come first, so output item k is channel kInputCount + k.
  const int first = inputs ? 0 : model::kInputCount;
  const int count = inputs ? model::kInputCount : model::kOutputCount;
  for (int k = 0; k < count; ++k) items << ChannelNameSuffix(first + k);
  auto list = [&](const char* role, int chosen) {
    auto* combo = new QComboBox(box);
    combo->setObjectName(QStringLiteral("cb%1%2").arg(side, role));
    combo->setEditable(true);
    // NoInsert keeps typed text out of the list, so the items stay the channel names.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);  // what is typed stays as typed
    combo->addItems(items);
    combo->setCurrentIndex(chosen);
    combo->setMinimumContentsLength(5);
    return combo;
  };
  // Source starts on the side's first channel, destination on its second.
  source = list("Source", 0);
  destination = list("Destination", 1);
  copy = DialogButton(box, inputs ? "bnInChCopy" : "bnOutChCopy");
  // Tag 0 is the input side and 1 the output side, as CopyClicked reads it.
  const int tag = inputs ? 0 : 1;
  SetTag(copy, tag);
  connect(copy, &QPushButton::clicked, this, [this, tag] { CopyClicked(tag); });

  auto* row = new QHBoxLayout(box);
  row->setSpacing(10);
  row->addWidget(source);
  row->addWidget(new QLabel(QStringLiteral("=>"), box));
  row->addWidget(destination);
  row->addSpacing(10);
  row->addWidget(copy);
  return box;
}

void TfmCopy::showDialog(QWidget* opener) {
  EnsureBuilt();
  setWindowTitle(services_.languageText("SID_COPY_TITLE"));
  bnInChCopy_->setText(services_.languageText("SID_COPY"));
  bnOutChCopy_->setText(services_.languageText("SID_COPY"));
  bnExit_->setText(services_.languageText("SID_EXIT"));
  openModalAbove(this, opener);
}

void TfmCopy::CopyClicked(int tag) {
  const bool inputs = tag == 0;
  const int source = CopyListChoice(inputs ? *cbInSource_ : *cbOutSource_);
  const int destination = CopyListChoice(inputs ? *cbInDestination_ : *cbOutDestination_);
  // A typed text that names no channel copies nothing (above all, an index
  // of -1 must not turn into a channel of the other side).
  if (source < 0 || destination < 0) return;
  const int first = inputs ? 0 : model::kInputCount;
  // List positions become channel numbers: on the output side, positions 0 and 2 copy channel
  // kInputCount onto kInputCount + 2. Equal source and destination are passed on as they are.
  host_.copyChannel(first + source, first + destination);
}
