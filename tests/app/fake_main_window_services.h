// A stand-in for the main window in tests of its windows and dialogs: it
// records every record sent and every start of the disconnect timer, and
// answers text lookups with the English texts.
#pragma once

#include <QString>
#include <map>
#include <string>
#include <vector>

#include "app/main_window_services.h"
#include "device/bytes.h"
#include "device/lcmd.h"

struct SentRecord {
  uint8_t deviceId;
  uint8_t code;
  Bytes payload;
  int queueFlag;
};

class FakeMainWindowServices : public MainWindowServices {
 public:
  void sendCommand(const LCmd& record, int queueFlag) override {
    sent.push_back({record.GetDeviceId(), record.GetCode(), record.GetPayload(), queueFlag});
  }
  uint8_t deviceId() const override { return id; }
  QString languageText(const char* key) const override {
    const auto it = texts.find(key);
    return it == texts.end() ? QString("?%1?").arg(key) : QString(it->second);
  }
  LUnitControl& unitControl() override { return *model; }
  void startDisconnectTimer() override { ++disconnectTimerStarts; }

  std::vector<uint8_t> sentCodes() const {
    std::vector<uint8_t> codes;
    for (const SentRecord& r : sent) codes.push_back(r.code);
    return codes;
  }

  uint8_t id = 1;
  std::vector<SentRecord> sent;
  int disconnectTimerStarts = 0;
  LUnitControl* model = nullptr;
  std::map<std::string, const char*> texts = {
      {"SID_INFO_TITLE", "Information"},
      {"SID_EXIT_QUIT", "Are you sure to quit ?"},
      {"SID_EXIT_OK", "OK"},
      {"SID_EXIT_CANCEL", "Cancel"},
      {"SID_PROCESS", "Process"},
      {"SID_LOCK_TITLE", "Lock Setting"},
      {"SID_LOCK_PASSWORD", "Lock Password"},
      {"SID_UNLOCK_TITLE", "UnLock Setting"},
      {"SID_UNLOCK_PASSWORD", "UnLock Password"},
      {"SID_UPLOAD_PARAMETER", "Upload parameters now , please wait..."},
  };
};
