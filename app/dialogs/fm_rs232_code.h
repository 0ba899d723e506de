// The documents of the processor's RS-232 control protocol, one window per
// language: a page of text and pictures, kPageWidth pixels wide, that scrolls.
//
// The page stays centred: its left edge is 50 pixels from the window's left
// while the window is narrower than 750 pixels, else 50 + (width - 750) / 2.
// Page Up and Page Down scroll by the window's height, the arrow keys and
// each wheel step by 30 pixels. Closing sets the window back to 755 x 666
// and to its normal state, so the next opening starts from that size; it
// opens centred on the screen. The page (its text laid out and its pictures
// drawn) is made when the window is first shown.
#pragma once

#include <QScrollArea>
#include <vector>

#include "app/dialogs/protocol_drawings.h"
#include "controls/built_on_first_show.h"

class QLabel;

// The left edge of the page for a window `windowWidth` pixels wide.
int DocumentLeftMargin(int windowWidth);

class TfmRs232CodeDoc : public BuiltOnFirstShow<QScrollArea> {
  Q_OBJECT
 public:
  static constexpr int kPageWidth = 630;
  static constexpr int kTop = 24;
  static constexpr int kStep = 30;
  static constexpr int kWidth = 755;
  static constexpr int kHeight = 666;

  TfmRs232CodeDoc(DocumentLanguage language, const char* objectName, const QString& caption,
                  QWidget* parent = nullptr);

  // Opens it modally without blocking, centred on the screen.
  void showDialog();

  // The text blocks and the pictures of the page, top to bottom.
  const std::vector<QLabel*>& textBlocks() const {
    EnsureBuilt();
    return texts_;
  }
  const std::vector<QLabel*>& pictures() const {
    EnsureBuilt();
    return pictures_;
  }
  // Where the page's blocks start now (their common left edge).
  int pageLeft() const {
    EnsureBuilt();
    return pageLeft_;
  }

 protected:
  void BuildContents() override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void PlacePage();

  const DocumentLanguage language_;
  QWidget* page_ = nullptr;
  std::vector<QLabel*> blocks_;
  std::vector<QLabel*> texts_;
  std::vector<QLabel*> pictures_;
  int pageLeft_ = -1;
  int pageHeight_ = 0;
};

// The Chinese document.
class TfmRs232Code : public TfmRs232CodeDoc {
  Q_OBJECT
 public:
  explicit TfmRs232Code(QWidget* parent = nullptr);
};

// The English document.
class TfmRs232CodeEnglish : public TfmRs232CodeDoc {
  Q_OBJECT
 public:
  explicit TfmRs232CodeEnglish(QWidget* parent = nullptr);
};
