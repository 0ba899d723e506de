#include "app/dialogs/fm_preset_list.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QBoxLayout>
#include <QStyle>
#include <algorithm>

#include "app/dialogs/dialog_parts.h"
#include "app/dialogs/name_fields.h"
#include "app/dialogs/open_modal.h"
#include "app/preset_labels.h"
#include "device/unit_control.h"
#include "editors/main_window_services.h"

namespace {
constexpr int kNumberColumnWidth = 69;
// The form's width, widened where the font needs more for 14 wide letters:
// a stored name is never shown cut.
constexpr int kNameColumnWidth = 126;
constexpr int kVisibleRows = 16;
}  // namespace

TfmPresetList::TfmPresetList(Kind kind, MainWindowServices& services, QWidget* parent)
    : BuiltOnFirstShow<QDialog>(parent),
      kind_(kind),
      services_(services),
      names_(static_cast<std::size_t>(kind == Kind::Store ? kStoreRows : kRecallRows),
             LUnitControl::kDefaultPresetName) {}

void TfmPresetList::BuildContents() {
  lPresetSelect_ = HeadingLabel(this, "lPresetSelect");

  vledPresetName_ = new QTableWidget(rowCount(), 2, this);
  vledPresetName_->setObjectName("vledPresetName");
  vledPresetName_->verticalHeader()->hide();
  vledPresetName_->verticalHeader()->setDefaultSectionSize(vledPresetName_->fontMetrics().height() + 8);
  vledPresetName_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  vledPresetName_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  vledPresetName_->horizontalHeader()->setHighlightSections(false);
  vledPresetName_->setColumnWidth(0, kNumberColumnWidth);
  // An item view keeps a text margin of the focus frame's margin plus one on
  // each side.
  const int textMargin = vledPresetName_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
  const QString widest(static_cast<qsizetype>(kPresetNameBytes), QLatin1Char('W'));
  const int nameWidth = std::max(
      kNameColumnWidth, vledPresetName_->fontMetrics().horizontalAdvance(widest) + 2 * textMargin + 2);
  vledPresetName_->setColumnWidth(1, nameWidth);
  vledPresetName_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  vledPresetName_->setSelectionBehavior(QAbstractItemView::SelectRows);
  vledPresetName_->setSelectionMode(QAbstractItemView::SingleSelection);
  vledPresetName_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  vledPresetName_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  vledPresetName_->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
  vledPresetName_->setTabKeyNavigation(false);
  for (int row = 0; row < rowCount(); ++row) {
    auto* label = new QTableWidgetItem(RowLabel(row));
    label->setTextAlignment(Qt::AlignCenter);
    vledPresetName_->setItem(row, 0, label);
    vledPresetName_->setItem(row, 1, new QTableWidgetItem);
    ShowRow(row);
  }
  const int rowHeight = vledPresetName_->verticalHeader()->defaultSectionSize();
  vledPresetName_->setFixedSize(
      kNumberColumnWidth + nameWidth + vledPresetName_->verticalScrollBar()->sizeHint().width() +
          2 * vledPresetName_->frameWidth(),
      vledPresetName_->horizontalHeader()->sizeHint().height() + kVisibleRows * rowHeight +
          2 * vledPresetName_->frameWidth());

  bnCancel_ = DialogButton(this, "bnCancel");
  connect(bnCancel_, &QPushButton::clicked, this, [this] {
    vledPresetName_->setFocus();
    reject();
  });

  // A click chooses the row it lands on, even the row already current; the
  // arrow keys choose the row they move to. A click that also moves the
  // current row reports it once.
  connect(vledPresetName_, &QTableWidget::currentCellChanged, this,
          [this](int row) { ScheduleChoice(row); });
  connect(vledPresetName_, &QTableWidget::cellClicked, this, [this](int row) { ScheduleChoice(row); });

  QBoxLayout* layout = DialogLayout(*this);
  layout->addWidget(lPresetSelect_);
  layout->addWidget(vledPresetName_);
  layout->addLayout(ButtonRow({bnCancel_}));
}

std::string TfmPresetList::Name(int index) const {
  if (index < 0 || index >= rowCount()) return {};
  return names_[static_cast<std::size_t>(index)];
}

QString TfmPresetList::RowLabel(int index) const {
  return PresetRowLabel(kind_ == Kind::Recall, index);
}

void TfmPresetList::SetPresetName(int index, std::string_view name) {
  if (index < 0 || index >= rowCount()) return;
  names_[static_cast<std::size_t>(index)] = FitPresetName(name);
  ShowRow(index);
}

void TfmPresetList::ShowRow(int index) {
  if (!vledPresetName_) return;  // the names are shown when the list is made
  if (QTableWidgetItem* item = vledPresetName_->item(index, 1))
    item->setText(PresetNameText(names_[static_cast<std::size_t>(index)]));
}

void TfmPresetList::showDialog(QWidget* opener) {
  EnsureBuilt();
  const QString title =
      services_.languageText(kind_ == Kind::Store ? "SID_SAVE_PRESET" : "SID_RECALL_PRESET");
  setWindowTitle(title);
  lPresetSelect_->setText(title);
  bnCancel_->setText(services_.languageText("SID_CANCEL"));
  vledPresetName_->setHorizontalHeaderLabels(
      {services_.languageText("SID_PST_NUM"), services_.languageText("SID_NAME")});
  {
    // No row is chosen by opening the list.
    const QSignalBlocker quiet(vledPresetName_);
    vledPresetName_->setCurrentItem(nullptr);
    vledPresetName_->clearSelection();
  }
  pendingRow_ = -1;
  openModalAbove(this, opener);
}

void TfmPresetList::ScheduleChoice(int row) {
  if (row < 0 || row >= rowCount() || row == pendingRow_) return;
  pendingRow_ = row;
  // Reported from the event loop, after the click or key that chose it has
  // been handled, so the name dialog opens on a list at rest.
  QTimer::singleShot(0, this, [this] {
    const int chosen = pendingRow_;
    pendingRow_ = -1;
    if (chosen >= 0 && isVisible()) emit rowChosen(chosen);
  });
}

TfmStorePreset::TfmStorePreset(MainWindowServices& services, QWidget* parent)
    : TfmPresetList(Kind::Store, services, parent) {
  setObjectName("fmStorePreset");
}

TfmRecallPreset::TfmRecallPreset(MainWindowServices& services, QWidget* parent)
    : TfmPresetList(Kind::Recall, services, parent) {
  setObjectName("fmRecallPreset");
}
