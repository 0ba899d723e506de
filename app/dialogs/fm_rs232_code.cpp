/*
 * Builds and shows a scrolling document window for one protocol language. On first show,
 * BuildContents stacks the language's blocks down a page widget as fixed-width labels: rich text
 * for text blocks and a drawn pixmap for pictures. PlacePage then sets the left edge of all blocks
 * from DocumentLeftMargin of the window width, and every resize runs it again. The key and wheel
 * handlers move the scroll bars directly. closeEvent resets the window's state and size, so the
 * next showDialog starts from the default size, centred on the primary screen.
 */
#include "app/dialogs/fm_rs232_code.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

#include "app/dialogs/open_modal.h"
#include "app/dialogs/protocol_document.h"

namespace {
constexpr int kMinimumLeft = 50;
constexpr int kCentringWidth = 750;
constexpr int kBlockGap = 14;
constexpr int kBottom = 40;
}  // namespace

// Example: a 950-pixel window gives 50 + (950 - 750) / 2 = 150, and any width below 750 keeps 50.
// At exactly 750 both branches give 50, so the margin has no jump.
int DocumentLeftMargin(int windowWidth) {
  if (windowWidth < kCentringWidth) return kMinimumLeft;
  return kMinimumLeft + (windowWidth - kCentringWidth) / 2;
}

TfmRs232CodeDoc::TfmRs232CodeDoc(DocumentLanguage language, const char* objectName,
                                 const QString& caption, QWidget* parent)
    : BuiltOnFirstShow<QScrollArea>(parent), language_(language) {
  // A window of its own, with a normal window's buttons, but of the dialog
  // kind: only such a window stands on the window that opened it (its
  // transient parent), so that it is minimised and restored with it.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  setObjectName(objectName);
  setWindowTitle(caption);
  setFocusPolicy(Qt::StrongFocus);
  // The scroll area never resizes the page itself; PlacePage sets its size, so the scroll range
  // follows pageHeight_ and the computed width.
  setWidgetResizable(false);
  setBackgroundRole(QPalette::Base);
  resize(kWidth, kHeight);
}

void TfmRs232CodeDoc::BuildContents() {
  page_ = new QWidget;
  page_->setObjectName("plPage");
  page_->setAutoFillBackground(true);
  page_->setBackgroundRole(QPalette::Base);
  // Nothing on the page takes the pointer: the wheel always reaches the view.
  page_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Each block is placed at the running top, which then grows by the block's height plus
  // kBlockGap. A first block 100 pixels high sits at 24, and the next one at 24 + 100 + 14 = 138.
  int top = kTop;
  for (const DocumentBlock& block : ProtocolDocument(language_)) {
    auto* label = new QLabel(page_);
    label->setFocusPolicy(Qt::NoFocus);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    if (block.picture) {
      // Names are numbered by the count so far, so the first picture is AdvOfficeImage1.
      label->setObjectName(QString("AdvOfficeImage%1").arg(pictures_.size() + 1));
      const QPixmap picture = QPixmap::fromImage(DrawProtocolDrawing(*block.picture, language_));
      label->setPixmap(picture);
      label->setFixedSize(kPageWidth, picture.height());
      pictures_.push_back(label);
    } else {
      // The first text label is plain RTFLabel; the second gets RTFLabel2, because texts_.size() +
      // 1 is 2 by then.
      label->setObjectName(texts_.empty() ? QString("RTFLabel")
                                          : QString("RTFLabel%1").arg(texts_.size() + 1));
      label->setTextFormat(Qt::RichText);
      label->setWordWrap(true);
      label->setText(block.richText);
      label->setFixedWidth(kPageWidth);
      // The height is fixed to the wrapped height at the page width, so it is known before any
      // layout runs and top can advance by it.
      label->setFixedHeight(label->heightForWidth(kPageWidth));
      texts_.push_back(label);
    }
    // Blocks start at the minimum margin; PlacePage below moves them to the real one.
    label->move(kMinimumLeft, top);
    top += label->height() + kBlockGap;
    blocks_.push_back(label);
  }
  // The page ends kBottom below the last block's trailing gap.
  pageHeight_ = top + kBottom;
  setWidget(page_);
  PlacePage();
}

void TfmRs232CodeDoc::PlacePage() {
  // A resize can arrive before the page is built; nothing is placed then.
  if (!page_) return;
  const int left = DocumentLeftMargin(width());
  // pageLeft_ starts at -1, so the first call always moves every block. Later calls move them only
  // when the margin changes, and each block keeps its y.
  if (left != pageLeft_) {
    pageLeft_ = left;
    for (QLabel* block : blocks_) block->move(left, block->y());
  }
  // Wide enough for the page and its right margin, and never narrower than
  // the view, so the background fills it.
  page_->resize(std::max(left + kPageWidth + kMinimumLeft, viewport()->width()), pageHeight_);
}

void TfmRs232CodeDoc::resizeEvent(QResizeEvent* event) {
  BuiltOnFirstShow<QScrollArea>::resizeEvent(event);
  PlacePage();
}

void TfmRs232CodeDoc::keyPressEvent(QKeyEvent* event) {
  QScrollBar* vertical = verticalScrollBar();
  QScrollBar* horizontal = horizontalScrollBar();
  switch (event->key()) {
    // Page keys move by the whole window height. setValue clamps to the scroll bar's range, so
    // paging past either end stops there.
    case Qt::Key_PageUp: vertical->setValue(vertical->value() - height()); break;
    case Qt::Key_PageDown: vertical->setValue(vertical->value() + height()); break;
    case Qt::Key_Up: vertical->setValue(vertical->value() - kStep); break;
    case Qt::Key_Down: vertical->setValue(vertical->value() + kStep); break;
    case Qt::Key_Left: horizontal->setValue(horizontal->value() - kStep); break;
    case Qt::Key_Right: horizontal->setValue(horizontal->value() + kStep); break;
    // Unhandled keys are ignored, so they go on to the parent as usual.
    default: event->ignore(); return;
  }
  event->accept();
}

// Every event moves by one kStep whatever its size: a full notch and a small smooth-scroll delta
// both move 30 pixels, upward for a positive delta.
void TfmRs232CodeDoc::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  // A purely horizontal wheel event has no vertical delta and is passed on.
  if (delta == 0) {
    event->ignore();
    return;
  }
  QScrollBar* vertical = verticalScrollBar();
  vertical->setValue(vertical->value() + (delta > 0 ? -kStep : kStep));
  event->accept();
}

void TfmRs232CodeDoc::closeEvent(QCloseEvent* event) {
  // Back to the normal state without showing it again (as showNormal would).
  setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
  resize(kWidth, kHeight);
  QScrollArea::closeEvent(event);
}

void TfmRs232CodeDoc::showDialog() {
  // The window is centred only when it is hidden, so calling this on an open window keeps its
  // position.
  if (!isVisible()) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      // Example: 755 x 666 on an available area of 1920 x 1040 has its centre at (959, 519), which
      // puts the top-left at (582, 187).
      QRect frame(QPoint(), size());
      frame.moveCenter(screen->availableGeometry().center());
      move(frame.topLeft());
    }
  }
  openModal(this);
  // Focus goes to the view, so the keys scroll at once.
  setFocus();
}

TfmRs232Code::TfmRs232Code(QWidget* parent)
    : TfmRs232CodeDoc(DocumentLanguage::Chinese, "fmRs232Code",
                      QString::fromUtf8("232通讯协议控制代码"), parent) {}

TfmRs232CodeEnglish::TfmRs232CodeEnglish(QWidget* parent)
    : TfmRs232CodeDoc(DocumentLanguage::English, "fmRs232CodeEnglish", "RS232 Protocal Code",
                      parent) {}
