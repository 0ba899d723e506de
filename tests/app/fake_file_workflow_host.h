// A stand-in for the main window's side of the file workflows: it keeps the
// flags the workflows set and logs every call in order, so a test can see
// what happened while sending was suppressed.
#pragma once

#include <string>
#include <vector>

#include "app/file_workflow_host.h"

// Every override records its call in `log` with a fixed text. Tests compare the whole sequence, so
// changing any text or adding a log line breaks those expectations.
class FakeFileWorkflowHost : public FileWorkflowHost {
 public:
  bool isConnected() const override { return connected; }
  void setUiSync(bool on) override {
    uiSync = on;
    log.push_back(on ? "uiSync on" : "uiSync off");
  }
  void setTimeOut(int ms) override { log.push_back("timeOut " + std::to_string(ms)); }
  void restoreOnlineTimeOut() override { log.push_back("timeOut online"); }
  void setLevelPolling(bool on) override {
    levelPolling = on;
    log.push_back(on ? "polling on" : "polling off");
  }
  void resetMeters() override { log.push_back("resetMeters"); }
  void refreshAll() override {
    ++refreshes;
    // Logs whether sending was suppressed at the moment of the refresh, so a test can tell a quiet
    // refresh from one that sent every parameter.
    log.push_back(uiSync ? "refreshAll (quiet)" : "refreshAll (sending!)");
  }
  int transferMode() const override { return mode; }
  void setTransferMode(int m) override {
    mode = m;
    log.push_back("transferMode " + std::to_string(m));
  }
  void setAckState(int state) override {
    ackState = state;
    log.push_back("ackState " + std::to_string(state));
  }
  void setUploadCursor(int number) override {
    uploadCursor = number;
    log.push_back("uploadCursor " + std::to_string(number));
  }
  void setMainWindowEnabled(bool enabled) override {
    mainWindowEnabled = enabled;
    log.push_back(enabled ? "window enabled" : "window disabled");
  }
  void resendInputAMute() override {
    ++muteResends;
    log.push_back("mute A resent");
  }
  void unusableReply() override {
    ++unusableReplies;
    log.push_back("unusable reply");
  }

  // Starts offline, so a workflow that needs a link refuses until a test sets this.
  bool connected = false;
  bool uiSync = false;
  bool levelPolling = false;
  // Starts enabled, so a test sees a workflow disabling the window and enabling it again.
  bool mainWindowEnabled = true;
  int mode = 0;
  int ackState = 0;
  int uploadCursor = 0;
  int refreshes = 0;
  int muteResends = 0;
  int unusableReplies = 0;
  std::vector<std::string> log;
};
