// A stand-in for the main window in tests of its windows and dialogs: it
// records every record sent and every start of the disconnect timer, and
// looks texts up in the language table (English unless a test switches).
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "app/language_table.h"
#include "app/link_operations.h"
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
  void sendAwaited(const LCmd& record, int queueFlag) override {
    sendCommand(record, queueFlag);
    awaited.push_back(record.GetCode());
  }
  uint8_t deviceId() const override { return id; }
  QRect mainWindowArea() const override { return mainArea; }
  QMargins mainWindowFrameMargins() const override { return mainFrameMargins; }

  // The model's host: the same send function and device ID.
  bool GetUiSync() const override { return uiSyncFlag; }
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

  // The link services with the main window's semantics on the model; the
  // reload marks are recorded as (kind, channel).
  bool uiSync() const override { return uiSyncFlag; }
  int linkGroupMask(int ch) const override { return model.GetLinkGroup(ch); }
  void flagLinkedInputPeqs(int ch) override { flags.push_back({"InputPeq", ch}); }
  void flagLinkedGates(int ch) override { flags.push_back({"Gate", ch}); }
  void flagLinkedOutputPeqs(int ch) override { flags.push_back({"OutputPeq", ch}); }
  void flagLinkedComps(int ch) override { flags.push_back({"Comp", ch}); }
  void setCompParam(int ch, int field, int value) override {
    if (!uiSyncFlag) model.SetComp(ch, WithCompField(model.GetComp(ch), field, value));
  }
  void setGateParam(int ch, int field, int value) override {
    if (!uiSyncFlag) model.SetGate(ch, WithGateField(model.GetGate(ch), field, value));
  }
  void openEqResetDialog(int ch) override { eqResetRequests.push_back(ch); }

  std::vector<uint8_t> sentCodes() const {
    std::vector<uint8_t> codes;
    for (const SentRecord& r : sent) codes.push_back(r.code);
    return codes;
  }

  uint8_t id = 1;
  std::vector<SentRecord> sent;
  std::vector<uint8_t> awaited;  // the codes sent through sendAwaited, in order
  QRect mainArea;                // empty: no main window to open over
  QMargins mainFrameMargins;     // none: a main window without a frame
  int disconnectTimerStarts = 0;
  bool uiSyncFlag = false;
  std::vector<std::pair<std::string, int>> flags;
  std::vector<int> eqResetRequests;
  LanguageTable language;
  LUnitControl model{*this};
};
