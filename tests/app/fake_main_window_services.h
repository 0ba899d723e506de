// A stand-in for the main window in tests of its windows and dialogs: it
// records every record sent and every start of the disconnect timer, and
// looks texts up in the language table (English unless a test switches).
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "app/language_table.h"
#include "editors/main_window_services.h"
#include "device/bytes.h"
#include "device/lcmd.h"
#include "device/unit_control.h"

struct SentRecord {
  uint8_t deviceId;
  uint8_t code;
  Bytes payload;
  int queueFlag;
};

class FakeMainWindowServices : public MainWindowServices, public UnitControlHost {
 public:
  void sendCommand(const LCmd& record, int queueFlag) override {
    sent.push_back({record.GetDeviceId(), record.GetCode(), record.GetPayload(), queueFlag});
  }
  uint8_t deviceId() const override { return id; }

  // The model's host: the same send function and device ID.
  bool GetUiSync() const override { return uiSync; }
  uint8_t GetDeviceId() const override { return id; }
  void SendCommand(const LCmd& record, int queueFlag, int) override {
    sendCommand(record, queueFlag);
  }
  void SetRecallPresetName(int, const std::string&) override {}
  void SetStorePresetName(int, const std::string&) override {}
  QString languageText(const char* key) const override {
    return language.GetLanguageText(QString::fromLatin1(key));
  }
  LUnitControl& unitControl() override { return model; }
  void startDisconnectTimer() override { ++disconnectTimerStarts; }

  std::vector<uint8_t> sentCodes() const {
    std::vector<uint8_t> codes;
    for (const SentRecord& r : sent) codes.push_back(r.code);
    return codes;
  }

  uint8_t id = 1;
  std::vector<SentRecord> sent;
  int disconnectTimerStarts = 0;
  bool uiSync = false;
  LanguageTable language;
  LUnitControl model{*this};
};
