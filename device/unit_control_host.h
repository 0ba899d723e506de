// What the device model needs from the main window: the send-suppress flag,
// the device ID for every record, the send function and the two preset lists.
#pragma once
#include <cstdint>
#include <string>

class LCmd;
class UnitControlHost {
 public:
  virtual ~UnitControlHost() = default;
  virtual bool GetUiSync() const = 0;              // send-suppress flag
  virtual uint8_t GetDeviceId() const = 0;
  virtual void SendCommand(const LCmd& record, int queueFlag, int encodeMode) = 0;
  virtual void SetRecallPresetName(int row, const std::string& name) = 0;  // TfmRecallPreset::SetPresetName
  virtual void SetStorePresetName(int row, const std::string& name) = 0;   // TfmStorePreset::SetPresetName
};
