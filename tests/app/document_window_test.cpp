// The protocol documents: the page stays centred as the window is resized,
// the keys and the wheel scroll by their fixed steps, closing restores the
// window's size; and both documents carry their pictures.
#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "app/dialogs/fm_rs232_code.h"
#include "model_config.h"
#include "qt_test_app.h"

namespace {

// `app` is declared before both documents, so the QApplication exists before either widget is
// built.
class DocumentWindowTest : public ::testing::Test {
 protected:
  QApplication& app = testApp();
  TfmRs232CodeEnglish english;
  TfmRs232Code chinese;
};

// The expected margins fit (width − 650) / 2, rounded down and never below 50. So 1000 gives 175,
// 755 gives 52, and 700 or 300 give 50. Each case is checked in both documents.
TEST_F(DocumentWindowTest, ThePageStaysCentredAsTheWindowIsResized) {
  const struct {
    int width;
    int left;
  } cases[] = {{700, 50}, {760, 55}, {1000, 175}, {750, 50}, {751, 50}, {755, 52}, {300, 50}};
  // Both documents derive from TfmRs232CodeDoc. The casts give the initializer list a single
  // element type.
  for (TfmRs232CodeDoc* document : {static_cast<TfmRs232CodeDoc*>(&english),
                                    static_cast<TfmRs232CodeDoc*>(&chinese)}) {
    document->show();
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << document->objectName().toStdString() << " " << c.width);
      EXPECT_EQ(DocumentLeftMargin(c.width), c.left);
      document->resize(c.width, 666);
      // The positions are only checked once the window really has the new width.
      ASSERT_TRUE(waitUntil([&] { return document->width() == c.width; }));
      for (QLabel* block : document->textBlocks()) EXPECT_EQ(block->x(), c.left);
      for (QLabel* picture : document->pictures()) EXPECT_EQ(picture->x(), c.left);
    }
    document->close();
  }
}

// With the window 666 high, PageDown and PageUp move the vertical bar by 666. Up and Down move it
// by 30, and Left and Right move the horizontal bar by 30. Space, Home and End leave both bars
// where they are.
TEST_F(DocumentWindowTest, KeysAndTheWheelScrollByTheirSteps) {
  english.showDialog();
  english.resize(500, 666);  // narrower than the page: it scrolls sideways too
  ASSERT_TRUE(waitUntil([&] { return english.height() == 666 && english.width() == 500; }));
  QScrollBar* vertical = english.verticalScrollBar();
  QScrollBar* horizontal = english.horizontalScrollBar();
  // These ranges are large enough that no step in the table is cut short at a bar's maximum.
  ASSERT_GT(vertical->maximum(), 3 * 666);
  ASSERT_GT(horizontal->maximum(), 60);

  const struct {
    Qt::Key key;
    int vertical, horizontal;  // the bars' values after the key
  } keys[] = {
      {Qt::Key_PageDown, 666, 0}, {Qt::Key_PageDown, 1332, 0}, {Qt::Key_PageUp, 666, 0},
      {Qt::Key_Down, 696, 0},     {Qt::Key_Up, 666, 0},        {Qt::Key_Right, 666, 30},
      {Qt::Key_Right, 666, 60},   {Qt::Key_Left, 666, 30},     {Qt::Key_Space, 666, 30},
      {Qt::Key_Home, 666, 30},    {Qt::Key_End, 666, 30},
  };
  for (const auto& c : keys) {
    QTest::keyClick(&english, c.key);
    EXPECT_EQ(vertical->value(), c.vertical) << c.key;
    EXPECT_EQ(horizontal->value(), c.horizontal) << c.key;
  }

  // One wheel step up, then two down. The page lets the pointer through, so
  // a wheel over it reaches the view.
  EXPECT_TRUE(english.widget()->testAttribute(Qt::WA_TransparentForMouseEvents));
  // The wheel event is sent to the viewport, at a point given in viewport coordinates and mapped
  // to global ones.
  auto wheel = [&](int delta) {
    const QPointF at(100, 100);
    QWheelEvent event(at, english.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(english.viewport(), &event);
  };
  wheel(120);
  // One notch of 120 up moves the bar 30, from 666 to 636. Two notches down then reach 696.
  EXPECT_EQ(vertical->value(), 636);
  wheel(-120);
  wheel(-120);
  EXPECT_EQ(vertical->value(), 696);
  english.close();
}

// Closing restores 755 by 666 whatever size or maximised state the window had. The next showDialog
// opens it at that size, application modal.
TEST_F(DocumentWindowTest, ClosingSetsTheWindowBackToItsSize) {
  chinese.showDialog();
  chinese.resize(1000, 800);
  chinese.showMaximized();
  // Gives the maximise time to take effect before it is asserted.
  serveEvents(20);
  ASSERT_TRUE(chinese.isMaximized());
  chinese.close();
  EXPECT_FALSE(chinese.isVisible());
  EXPECT_FALSE(chinese.isMaximized());
  EXPECT_EQ(chinese.size(), QSize(755, 666));
  chinese.showDialog();
  EXPECT_EQ(chinese.size(), QSize(755, 666));
  EXPECT_EQ(chinese.windowModality(), Qt::ApplicationModal);
  chinese.close();
}

// Each document holds ten non-empty pictures, each exactly kPageWidth wide and stacked without
// overlap. Its joined text contains the identify text and 115200.
TEST_F(DocumentWindowTest, BothDocumentsCarryTheirTenPicturesAndTheirOwnLanguage) {
  EXPECT_EQ(english.windowTitle(), "RS232 Protocal Code");
  EXPECT_EQ(chinese.windowTitle(), QString::fromUtf8("232通讯协议控制代码"));
  for (TfmRs232CodeDoc* document : {static_cast<TfmRs232CodeDoc*>(&english),
                                    static_cast<TfmRs232CodeDoc*>(&chinese)}) {
    ASSERT_EQ(document->pictures().size(), 10u);
    int lastBottom = 0;
    for (QLabel* picture : document->pictures()) {
      ASSERT_FALSE(picture->pixmap().isNull());
      EXPECT_EQ(picture->pixmap().width(), TfmRs232CodeDoc::kPageWidth);
      EXPECT_GT(picture->y(), lastBottom);  // down the page, none over another
      lastBottom = picture->y() + picture->height();
    }
    QString text;
    for (QLabel* block : document->textBlocks()) text += block->text();
    EXPECT_TRUE(text.contains(model::kIdentifyText));
    EXPECT_TRUE(text.contains("115200"));
  }
  // Only the Chinese document is checked for its command-table heading.
  QString chineseText;
  for (QLabel* block : chinese.textBlocks()) chineseText += block->text();
  EXPECT_TRUE(chineseText.contains(QString::fromUtf8("命令表")));
}

}  // namespace
