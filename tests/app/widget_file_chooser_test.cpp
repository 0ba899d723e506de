// The real file dialogs: which dialog each kind opens, and the extension a
// save dialog gives the chosen name before it is accepted.
#include "app/widget_file_chooser.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QWidget>

#include "qt_test_app.h"
#include "temp_folder.h"

namespace {

// For each save, the answer comes through the event loop after accept or reject: live.PRS is
// lowered to live.prs, live.txt gets .prs appended, rack gets .unt, and a reject answers an empty
// string.
TEST(WidgetFileChooser, SaveDialogsAnswerWithTheNameTheFileWillHave) {
  testApp();
  TempFolder temp;
  // decodeName turns the native path bytes into a QString.
  const QString folder = QFile::decodeName(temp.path().c_str());
  QWidget main;
  WidgetFileChooser chooser(&main);
  const struct {
    FileChooser::Kind kind;
    const char* objectName;
    const char* typed;
    const char* answered;  // empty: cancelled
  } cases[] = {
      {FileChooser::Kind::SavePreset, "sdSavePreset", "live.PRS", "live.prs"},
      {FileChooser::Kind::SavePreset, "sdSavePreset", "live.txt", "live.txt.prs"},
      {FileChooser::Kind::SaveUnit, "sdSaveUnit", "rack", "rack.unt"},
      {FileChooser::Kind::SaveUnit, "sdSaveUnit", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    EditorFileDialog* dialog = chooser.dialog(c.kind);
    EXPECT_EQ(dialog->objectName(), c.objectName);
    std::optional<QString> answer;
    // The callback is stored; choose() only shows the dialog.
    chooser.choose(c.kind, [&](const QString& path) { answer = path; });
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_FALSE(answer.has_value()) << "answered inside choose()";
    if (c.typed) {
      // The directory is set so the expected answer is folder + "/" + the name after the extension
      // rule.
      dialog->setDirectory(folder);
      dialog->selectFile(c.typed);
      dialog->accept();
    } else {
      dialog->reject();
    }
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, c.answered ? folder + "/" + c.answered : QString()) << c.typed;
    EXPECT_FALSE(dialog->isVisible());
  }
  // Open dialogs filter by their kind's extension, and OpenUnit accepts only an existing file.
  EXPECT_EQ(chooser.dialog(FileChooser::Kind::OpenPreset)->nameFilters(), QStringList{"*.prs"});
  EXPECT_EQ(chooser.dialog(FileChooser::Kind::OpenUnit)->nameFilters(), QStringList{"*.unt"});
  EXPECT_EQ(chooser.dialog(FileChooser::Kind::OpenUnit)->fileMode(), QFileDialog::ExistingFile);
}

// No dialog exists until its kind is first chosen, and each later choice reuses it.
TEST(WidgetFileChooser, DialogsAreCreatedWhenFirstUsed) {
  testApp();
  QWidget main;
  WidgetFileChooser chooser(&main);
  using Kind = FileChooser::Kind;
  const Kind kinds[] = {Kind::OpenPreset, Kind::SavePreset, Kind::OpenUnit, Kind::SaveUnit};
  for (Kind kind : kinds) EXPECT_FALSE(chooser.created(kind));
  // findChildren counts the chooser's dialogs under the parent: 0 before the first choice, 1 after
  // it.
  EXPECT_EQ(main.findChildren<QFileDialog*>().size(), 0);
  int answers = 0;
  chooser.choose(Kind::OpenUnit, [&](const QString&) { ++answers; });
  EXPECT_TRUE(chooser.created(Kind::OpenUnit));
  EXPECT_EQ(main.findChildren<QFileDialog*>().size(), 1);
  EditorFileDialog* dialog = chooser.dialog(Kind::OpenUnit);
  dialog->reject();
  ASSERT_TRUE(waitUntil([&] { return answers == 1; }));
  // The same dialog serves the next choice.
  chooser.choose(Kind::OpenUnit, [&](const QString&) { ++answers; });
  EXPECT_EQ(chooser.dialog(Kind::OpenUnit), dialog);
  dialog->reject();
  ASSERT_TRUE(waitUntil([&] { return answers == 2; }));
  // Still one dialog after the second choice: reuse, not a new one.
  EXPECT_EQ(main.findChildren<QFileDialog*>().size(), 1);
}

}  // namespace
