// The main window's small windows that do their work themselves: the
// test-signal dialog, the matrix window, the about box, the message list,
// the two protocol documents and the EQ-reset confirmation. Each is created
// once, at its place in the start-up order, and kept for the whole run.
#pragma once

#include <functional>
#include <memory>

#include "app/startup_windows.h"

class EditorTargets;
class MainWindowServices;
class QWidget;
class TfmAbout;
class TfmMatrix;
class TfmMemo;
class TfmPeqRst;
class TfmRs232Code;
class TfmRs232CodeEnglish;
class TfmTest;

class SmallWindows {
 public:
  // What the windows reach of the main window beyond its common services.
  struct Host {
    // The main window's test-signal indicator shows the model's test source.
    std::function<void()> showTestSource;
    // Resets every band of the EQ window of a channel; any other channel
    // does nothing.
    std::function<void(int channel)> resetEqBands;
  };

  SmallWindows(MainWindowServices& services, Host host);
  ~SmallWindows();
  SmallWindows(const SmallWindows&) = delete;
  SmallWindows& operator=(const SmallWindows&) = delete;

  // Creates the window `which` unless it exists; null for a window that is
  // none of these, or exists already.
  QWidget* Create(const StartupWindow& which);

  // Lets the refresh from the model reach the test-signal dialog and the
  // matrix window, and the level meters the matrix window's bars.
  void Bind(EditorTargets& targets);

  // Null until created.
  TfmTest* Test() const { return test_.get(); }
  TfmMatrix* Matrix() const { return matrix_.get(); }
  TfmAbout* About() const { return about_.get(); }
  TfmMemo* Memo() const { return memo_.get(); }
  TfmRs232Code* Rs232Code() const { return rs232Code_.get(); }
  TfmRs232CodeEnglish* Rs232CodeEnglish() const { return rs232CodeEnglish_.get(); }
  TfmPeqRst* PeqRst() const { return peqRst_.get(); }

 private:
  MainWindowServices& services_;
  Host host_;
  std::unique_ptr<TfmMemo> memo_;
  std::unique_ptr<TfmAbout> about_;
  std::unique_ptr<TfmMatrix> matrix_;
  std::unique_ptr<TfmRs232Code> rs232Code_;
  std::unique_ptr<TfmRs232CodeEnglish> rs232CodeEnglish_;
  std::unique_ptr<TfmTest> test_;
  std::unique_ptr<TfmPeqRst> peqRst_;
};
