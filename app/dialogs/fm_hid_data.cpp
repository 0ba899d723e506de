/*
 * Collects traffic lines in a list window, buffering them until the list exists and telling
 * writers whether the window is shown. AddLine keeps lines in pending_ while there is no list.
 * BuildContents moves those lines into the new list in order and selects the last one. showEvent
 * and hideEvent flip logging_, which isLogging reads; TrafficLine formats the bytes of one frame.
 */
#include "app/dialogs/fm_hid_data.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfmHidData::TfmHidData(QWidget* parent) : BuiltOnFirstShow<QWidget>(parent, Qt::Window) {
  setObjectName("fmHidData");
  setWindowTitle("Hid Data");
  resize(520, 360);
}

void TfmHidData::BuildContents() {
  hbHidData_ = new QListWidget(this);
  hbHidData_->setObjectName("hbHidData");
  hbHidData_->setFont(QFont("monospace"));
  bnClear_ = new QPushButton("Clear", this);
  bnClear_->setObjectName("bnClear");
  connect(bnClear_, &QPushButton::clicked, hbHidData_, &QListWidget::clear);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(hbHidData_);
  layout->addWidget(bnClear_, 0, Qt::AlignRight);
  // Lines logged before the first show appear here in arrival order, and the buffer is emptied so
  // none is added twice.
  if (!pending_.isEmpty()) {
    hbHidData_->addItems(pending_);
    pending_.clear();
    hbHidData_->setCurrentRow(hbHidData_->count() - 1);
  }
}

void TfmHidData::AddLine(const QString& line) {
  if (!hbHidData_) {
    pending_ << line;
    return;
  }
  hbHidData_->addItem(line);
  hbHidData_->setCurrentRow(hbHidData_->count() - 1);
}

void TfmHidData::showEvent(QShowEvent* event) {
  logging_ = true;
  BuiltOnFirstShow<QWidget>::showEvent(event);
}

void TfmHidData::hideEvent(QHideEvent* event) {
  logging_ = false;
  BuiltOnFirstShow<QWidget>::hideEvent(event);
}

QString TrafficLine(const QString& prefix, const uint8_t* bytes, std::size_t length) {
  static const char kHex[] = "0123456789ABCDEF";
  QString line = prefix;
  // Each byte takes three characters, two hex digits and a space: bytes 01 A0 after "COM W " give
  // "COM W 01 A0 ", 6 + 6 characters with a trailing space.
  line.reserve(prefix.size() + static_cast<qsizetype>(length) * 3);
  for (std::size_t i = 0; i < length; ++i) {
    // High nibble first: for 0xA7, 0xA7 >> 4 is 10, giving 'A', and 0xA7 & 0x0F is 7, giving '7'.
    line += QChar(kHex[bytes[i] >> 4]);
    line += QChar(kHex[bytes[i] & 0x0F]);
    line += QChar(' ');
  }
  return line;
}
