// A UnitControlHost that records what the device model hands to the main
// window: every record sent (with its queue flag and encode mode) and the
// rows of the two preset lists. The send-suppress flag and the device ID are
// plain members the test sets.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "device/lcmd.h"
#include "device/unit_control_host.h"

struct SentRecord {
  uint8_t deviceId = 0;
  uint8_t code = 0;
  std::vector<uint8_t> payload;
  int queueFlag = -1;
  int encodeMode = -1;
};

class RecordingHost : public UnitControlHost {
 public:
  bool uiSync = false;
  uint8_t deviceId = 1;
  std::vector<SentRecord> sent;
  std::map<int, std::string> recallRows;
  std::map<int, std::string> storeRows;
  int recallCalls = 0;
  int storeCalls = 0;

  bool GetUiSync() const override { return uiSync; }
  uint8_t GetDeviceId() const override { return deviceId; }
  void SendCommand(const LCmd& record, int queueFlag, int encodeMode) override {
    sent.push_back(SentRecord{record.GetDeviceId(), record.GetCode(),
                              std::vector<uint8_t>(record.GetPayload().begin(),
                                                   record.GetPayload().end()),
                              queueFlag, encodeMode});
  }
  void SetRecallPresetName(int row, const std::string& name) override {
    ++recallCalls;
    recallRows[row] = name;
  }
  void SetStorePresetName(int row, const std::string& name) override {
    ++storeCalls;
    storeRows[row] = name;
  }
};
