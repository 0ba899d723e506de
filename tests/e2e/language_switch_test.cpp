// Switching the language from the main window's menu while a processor is
// connected: the main window and the editor windows shown take the other
// language's texts, and the fixed-size window still holds its strips whole.
#include <QAction>
#include <QLabel>
#include <QMenuBar>

#include "app/channel_strips.h"
#include "app/editor_windows.h"
#include "app/main_panel.h"
#include "editor_rig.h"
#include "editors/output/comp_editor_window.h"

namespace {

constexpr int kOut1 = model::kInputCount;

TEST(LanguageSwitch, RecaptionsTheShownWindowsAndKeepsTheStripsWhole) {
  SimOverTcp processor;
  ASSERT_TRUE(processor.Start());
  EditorRig rig;
  ASSERT_TRUE(rig.ListenForDiscovery());
  rig.Start(processor.server.Port());
  ASSERT_TRUE(rig.WaitOnline());
  CompEditorWindow* comp = rig.main->Editors().Comp(kOut1);
  comp->show();
  const ChannelStrip& strip = rig.main->Panel().Strips().Strip(kOut1);
  const QSize windowSize = rig.main->size();

  struct Step {
    const char* item;
    const char* online;
    const char* preset;
    const char* mute;
    const char* compTitle;
  };
  const Step kSteps[] = {
      {"ChineseSimplified", "在线", "预设 : F00", "静音", "压缩器 : Out1"},
      {"English", "Online", "Preset : F00", "Mute", "Compressor : Out1"},
  };
  for (const Step& s : kSteps) {
    SCOPED_TRACE(s.item);
    rig.main->findChild<QAction*>(s.item)->trigger();
    EXPECT_EQ(rig.main->MenuLinkButton()->text(), QString::fromUtf8(s.online));
    EXPECT_EQ(rig.main->PresetNumberLabel()->text(), QString::fromUtf8(s.preset));
    EXPECT_EQ(strip.muteLabel->text(), QString::fromUtf8(s.mute));
    EXPECT_EQ(comp->windowTitle(), QString::fromUtf8(s.compTitle));
    // The window keeps its size, and the strips stay whole inside it though
    // the menu bar's height follows its captions' script.
    serveEvents(50);
    EXPECT_EQ(rig.main->size(), windowSize);
    const QPoint stripsNow = rig.main->Panel().Strips().mapTo(rig.main.get(), QPoint(0, 0));
    EXPECT_LE(stripsNow.y() + rig.main->Panel().Strips().height(), rig.main->height());
  }
}

}  // namespace
