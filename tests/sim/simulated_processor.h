// The simulated processor's protocol core: a full parameter image, 30 stored
// presets, unit information, lock and levels, answering every request of the
// wire protocol. No I/O: HandleFrame takes one complete request frame and
// returns the reply frames, so any byte pipe (TCP, pseudo-terminal, a fake HID
// device) can carry it. Every public operation is thread-safe.
#pragma once
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "tests/sim/sim_faults.h"
#include "tests/sim/sim_image.h"
#include "tests/sim/sim_model.h"

// One request as received: the device ID it was addressed to (frame byte 3),
// its code and payload.
struct SimRequest {
  std::uint8_t deviceId = 0;
  std::uint8_t code = 0;
  Bytes payload;
};

// How the processor writes the check byte of every reply.
//   Xor:   the XOR of every byte before it, as the protocol has it.
//   Other: the XOR of the bytes after the 10 02 start only, as a firmware
//          that starts its XOR at the device ID would write it. The two start
//          bytes are the same in every frame, so this differs from Xor by
//          0x10 ^ 0x02 = 0x12 in every reply: no reply ever carries a right
//          XOR check byte by chance, which is what a client needs in order to
//          tell that a processor follows another rule.
enum class SimCheckByte { Xor, Other };

// A consistent copy of everything the processor holds.
struct SimSnapshot {
  Bytes image;                                        // the current program
  std::array<Bytes, SimModel::kUserPresets> presets;  // [n-1] = user preset n
  Bytes presetFlags;                                  // 30 bytes, 255 = stored
  Bytes unitInfo;                                     // 19 bytes
  std::uint8_t currentPreset = 0;                     // 0 factory, 1..30 user
  std::uint8_t selectedPreset = 0;                    // source of preset pages
  bool locked = false;
  std::string password;                               // 4 bytes while locked
  std::vector<SimRequest> requests;                   // every request received
};

class SimulatedProcessor {
 public:
  using RequestObserver = std::function<void(const SimRequest&)>;

  explicit SimulatedProcessor(SimModel model);
  SimulatedProcessor(const SimulatedProcessor&) = delete;
  SimulatedProcessor& operator=(const SimulatedProcessor&) = delete;

  const SimModel& Model() const { return model_; }

  // One complete request frame in (0x10 0x02 ... 0x10 0x03 check), the reply
  // frames out: none for disconnect, MCU reset, a malformed frame or a dropped
  // reply, two for a duplicated one. Replies carry the device ID in byte 2.
  std::vector<Bytes> HandleFrame(const Bytes& frame);

  // Settings.
  void SetDeviceId(std::uint8_t id);
  std::uint8_t DeviceId() const;
  void SetFaults(const SimFaults& faults);  // restarts the reply count
  void ClearFaults();
  SimFaults Faults() const;
  // Applied to each reply as it is built, before the reply faults: a garbled
  // reply keeps the check byte the processor wrote. Not a fault, so setting
  // or clearing the faults leaves it as it is. Xor until set.
  void SetCheckByteRule(SimCheckByte rule);
  SimCheckByte CheckByteRule() const;
  // The rule for the replies with this code only, as a firmware that
  // computes one reply otherwise; it wins over SetCheckByteRule.
  void SetCheckByteRuleOf(std::uint8_t replyCode, SimCheckByte rule);
  // Replies garbled and dropped since the faults were set.
  unsigned GarbledReplies() const;
  unsigned DroppedReplies() const;
  void SetLock(const std::string& password);  // locked with the first 4 bytes
  void ClearLock();
  // Level reply: three bytes per channel, then the limiter bits. Until set,
  // every channel reads FF FF FF (silence) and no limiter acts.
  void SetChannelLevel(int ch, std::uint8_t b0, std::uint8_t b1, std::uint8_t b2);
  void SetLimiterMask(std::uint8_t mask);
  // Called on the caller's thread of HandleFrame for every request received.
  void SetRequestObserver(RequestObserver observer);

  // State set from tests.
  void SetImage(const Bytes& image);  // must be the model's image size
  void SetPreset(int number, const Bytes& image, bool stored = true);  // 1..30
  void SetCurrentPreset(std::uint8_t number);
  void SetUnitInfo(const Bytes& info);  // at most 19 bytes, from the start
  // Stores user presets 1..count, each with its own name and image.
  void FillPresets(int count);

  // Snapshots for tests.
  SimSnapshot Snapshot() const;
  Bytes Image() const;
  Bytes Preset(int number) const;  // 1..30; empty for other numbers
  Bytes PresetFlags() const;
  Bytes UnitInfo() const;
  std::uint8_t CurrentPreset() const;
  bool IsLocked() const;
  std::vector<SimRequest> Requests() const;
  std::size_t RequestCount() const;
  void ClearRequests();
  // Waits until the request log satisfies done, or the time-out passes.
  bool WaitForRequests(const std::function<bool(const std::vector<SimRequest>&)>& done,
                       std::chrono::milliseconds timeout) const;
  // Waits until at least count requests with this code were received.
  bool WaitForCode(std::uint8_t code, std::size_t count,
                   std::chrono::milliseconds timeout) const;

  // The image a stored preset n gets from FillPresets.
  static Bytes SamplePresetImage(const SimModel& model, int number);

 private:
  struct Reply {
    std::uint8_t code;
    Bytes payload;
  };
  // Each returns the reply, if the request gets one. Called with mutex_ held.
  std::vector<Reply> Dispatch(std::uint8_t code, const Bytes& payload);
  Bytes PageOf(const Bytes& image, std::size_t bytes, std::uint8_t page) const;
  void StorePresetLocked(int number);
  void RecallPresetLocked(int number);
  std::vector<Bytes> ApplyReplyFaults(std::vector<Bytes> frames);
  // Whether the garble faults pick this reply (counts it).
  bool GarbleThisReplyLocked(const Bytes& frame);
  static constexpr std::size_t kReplyCodeByte = 5;

  const SimModel model_;
  mutable std::mutex mutex_;
  mutable std::condition_variable requestArrived_;
  std::uint8_t deviceId_ = 1;
  SimFaults faults_;
  SimCheckByte checkByteRule_ = SimCheckByte::Xor;
  std::map<std::uint8_t, SimCheckByte> codeCheckByteRules_;
  unsigned replyCount_ = 0;
  unsigned garbleCount_ = 0;  // replies garbleEvery counted
  unsigned garbled_ = 0;      // replies garbled
  unsigned garbleRunLeft_ = 0;  // replies still to garble in the run under way
  unsigned dropped_ = 0;      // replies dropped
  std::mt19937 dropRandom_{1};
  Bytes image_;
  std::array<Bytes, SimModel::kUserPresets> presets_;
  std::array<bool, SimModel::kUserPresets> stored_{};
  Bytes unitInfo_;
  std::uint8_t currentPreset_ = 0;
  std::uint8_t selectedPreset_ = 0;
  bool locked_ = false;
  std::string password_;
  Bytes levels_;
  std::vector<SimRequest> requests_;
  RequestObserver observer_;
};
