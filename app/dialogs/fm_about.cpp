/*
 * An about dialog whose controls are made on first show by BuildContents: an emblem painted in
 * code, the product name and version from shared constants, a year label and a default OK button
 * that accepts. Only the window title is translated, at each show. showDialog opens it modally
 * without blocking.
 */
#include "app/dialogs/fm_about.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialogs/open_modal.h"
#include "device/shared_constants.h"
#include "editors/main_window_services.h"

namespace {
QString FromView(std::string_view text) {
  // The length is passed explicitly, so the view need not be NUL-terminated.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A small emblem of our own: a rack unit's front with its level lamps.
QPixmap Emblem() {
  // Drawn onto a transparent 72 by 72 pixmap: a rounded body, four lamps, and a bar below them.
  QPixmap picture(72, 72);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(40, 44, 52), 2));
  painter.setBrush(QColor(58, 64, 76));
  painter.drawRoundedRect(QRectF(4, 18, 64, 36), 5, 5);
  const QColor lamps[] = {QColor(40, 200, 70), QColor(40, 200, 70), QColor(235, 205, 40),
                          QColor(230, 50, 40)};
  for (int i = 0; i < 4; ++i) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(lamps[i]);
    // Lamps sit at x = 12, 25, 38 and 51, each 8 wide, so the last ends at 59, inside the body
    // that spans 4 to 68.
    painter.drawEllipse(QRectF(12 + 13 * i, 30, 8, 8));
  }
  painter.setBrush(QColor(200, 205, 215));
  painter.drawRect(QRectF(12, 44, 48, 3));
  return picture;
}
}  // namespace

TfmAbout::TfmAbout(MainWindowServices& services, QWidget* parent)
    : BuiltOnFirstShow<QDialog>(parent), services_(services) {
  setObjectName("fmAbout");
}

void TfmAbout::BuildContents() {
  auto* emblem = new QLabel(this);
  emblem->setPixmap(Emblem());
  ProductName_ = new QLabel("Product Name : " + FromView(ProgramTitle), this);
  ProductName_->setObjectName("ProductName");
  Version_ = new QLabel("Version : " + FromView(ProgramVersion), this);
  Version_->setObjectName("Version");
  lbYear_ = new QLabel("2026", this);
  lbYear_->setObjectName("lbYear");
  btnOK_ = new QPushButton("OK", this);
  btnOK_->setObjectName("btnOK");
  // As the default button, it is pressed by Enter anywhere in the dialog.
  btnOK_->setDefault(true);
  connect(btnOK_, &QPushButton::clicked, this, &QDialog::accept);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(8);
  texts->addWidget(ProductName_);
  texts->addWidget(Version_);
  texts->addWidget(lbYear_);
  auto* top = new QHBoxLayout;
  top->setSpacing(18);
  top->addWidget(emblem, 0, Qt::AlignTop);
  top->addLayout(texts, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(22, 20, 22, 14);
  layout->setSpacing(16);
  layout->addLayout(top);
  layout->addWidget(btnOK_, 0, Qt::AlignRight);
}

void TfmAbout::showDialog() { openModal(this); }

void TfmAbout::showEvent(QShowEvent* event) {
  // Its texts are the product's own; only the title follows the language.
  setWindowTitle(services_.languageText("SID_ABOUT"));
  // The base handler runs after the title is set.
  QDialog::showEvent(event);
}
