/*
 * Simulates a processor for tests: a working program image, user preset slots with stored flags,
 * unit info, lock state, a level reply and a log of requests, all guarded by mutex_. HandleFrame
 * is the path from the wire: parse, log, Dispatch the code to a list of replies, encode each with
 * its check-byte rule, then apply the reply faults (drop, garble, duplicate). It then wakes
 * waiters and calls the observer outside the lock. The test-facing setters and getters take the
 * same mutex. SetFaults resets every fault counter and reseeds the shared generator, so a given
 * seed repeats the same fault pattern.
 */
#include "tests/sim/simulated_processor.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "device/command_codes.h"
#include "tests/sim/sim_parameters.h"
#include "tests/sim/sim_wire.h"

namespace {

// The program-page read is answered with the select-preset code.
constexpr CommandCode kProgramPageReply = CMD_SELECT_PRESET;
// The lock status reply is six bytes with the lock flag in byte 5; a password is four bytes; 255
// marks a stored slot in the preset flags reply.
constexpr std::size_t kLockStatusSize = 6;
constexpr std::size_t kLockFlagByte = 5;
constexpr std::size_t kPasswordSize = 4;
constexpr std::uint8_t kPresetStored = 255;
// A stored preset's reserved word marks the slot as used; a unit file's
// download takes a record only when its first image byte holds this mark.
constexpr std::uint8_t kStoredMark = 0xFF;

// The model word followed by " SIM 00000001", written over the whole block by SimPutText with ' '
// as its fill.
Bytes DefaultUnitInfo(const SimModel& model) {
  Bytes info(SimModel::kUnitInfoSize, 0);
  SimPutText(info, 0, info.size(), model.modelWord + " SIM 00000001", ' ');
  return info;
}

// Relies on the parameter command codes lying in one inclusive range, CMD_COMP to CMD_GATE.
bool IsParameterCommand(std::uint8_t code) { return code >= CMD_COMP && code <= CMD_GATE; }

}  // namespace

// Every slot starts as a copy of the factory image; the level reply starts all 0xFF with its last
// byte, the limiter mask, cleared.
SimulatedProcessor::SimulatedProcessor(SimModel model)
    : model_(std::move(model)),
      image_(SimFactoryImage(model_)),
      unitInfo_(DefaultUnitInfo(model_)),
      levels_(model_.LevelReplySize(), 0xFF) {
  for (auto& preset : presets_) preset = image_;
  levels_.back() = 0;
}

// Preset 3, for example, is marked stored, named "User Preset 03" and gets input gains of 277, a
// band-6 PEQ word of 123, a delay of 30 and a bypass mask of 3 on the last output.
Bytes SimulatedProcessor::SamplePresetImage(const SimModel& model, int number) {
  Bytes image = SimFactoryImage(model);
  image[0] = kStoredMark;
  image[1] = kStoredMark;
  char name[16];
  std::snprintf(name, sizeof name, "User Preset %02d", number);
  SimPutText(image, SimModel::kNameOffset, SimModel::kPresetNameSize, name, ' ');
  // A few fields differ per preset, spread over several pages.
  for (int ch = 0; ch < model.inputs; ++ch) {
    SimPutWord(image, model.Gain(ch), static_cast<std::uint16_t>(280 - number));
  }
  const int lastOutput = model.Channels() - 1;
  SimPutWord(image, model.PeqBand(lastOutput, 6), static_cast<std::uint16_t>(120 + number));
  SimPutWord(image, model.Delay(lastOutput), static_cast<std::uint16_t>(10 * number));
  SimPutWord(image, model.BandBypassMask(lastOutput), static_cast<std::uint16_t>(number & 0x7F));
  return image;
}

std::vector<Bytes> SimulatedProcessor::HandleFrame(const Bytes& frame) {
  const std::optional<SimRequest> request = SimParseRequest(frame);
  // Frames that fail parsing are neither logged nor answered.
  if (!request) return {};
  std::vector<Bytes> frames;
  RequestObserver observer;
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(*request);
    observer = observer_;
    // The replyDeviceId fault makes replies name another unit than deviceId_.
    const std::uint8_t id = faults_.replyDeviceId.value_or(deviceId_);
    for (const Reply& reply : Dispatch(request->code, request->payload)) {
      const auto own = codeCheckByteRules_.find(reply.code);
      // A rule set for this reply code wins over the general one.
      const SimCheckByte rule = own != codeCheckByteRules_.end() ? own->second : checkByteRule_;
      frames.push_back(SimEncodeReply(id, reply.code, reply.payload, rule));
    }
    // Kept inside the lock because the fault counters and the random generator are shared state.
    frames = ApplyReplyFaults(std::move(frames));
  }
  // Both happen after the lock is released, so the observer may call back into the processor's
  // locked methods.
  requestArrived_.notify_all();
  if (observer) observer(*request);
  return frames;
}

// Runs with mutex_ held; an empty list means no reply. arg(i) reads a missing payload byte as 0.
std::vector<SimulatedProcessor::Reply> SimulatedProcessor::Dispatch(std::uint8_t code,
                                                                    const Bytes& p) {
  const Reply ack{CMD_ACK, {}};
  const auto arg = [&p](std::size_t i) -> std::uint8_t { return i < p.size() ? p[i] : 0; };
  switch (code) {
    case CMD_HELLO:
      return {{CMD_HELLO, {}}};
    case CMD_IDENTIFY: {
      const std::string text = faults_.identifyText.value_or(model_.identifyText);
      return {{CMD_IDENTIFY, Bytes(text.begin(), text.end())}};
    }
    case CMD_SYNC:
      return {{CMD_SYNC, {}}};
    case CMD_KEEP_ALIVE:
      return {ack};
    // These two get no reply at all.
    case CMD_DISCONNECT:
    case CMD_MCU_RESET:
      return {};
    case CMD_GET_CURRENT_PRESET:
      return {{CMD_GET_CURRENT_PRESET, {currentPreset_}}};
    case CMD_GET_LOCK_STATUS: {
      Bytes status(kLockStatusSize, 0);
      status[kLockFlagByte] = locked_ ? 1 : 0;
      return {{CMD_GET_LOCK_STATUS, status}};
    }
    // Only kind 0 with four password bytes is checked, and any password passes while unlocked.
    // Locked with "1234", the payload {0,'1','2','3','4'} is answered {0,1}.
    case CMD_PASS_SUBMIT: {
      const std::uint8_t kind = arg(0);
      bool right = false;
      if (kind == 0 && p.size() >= 1 + kPasswordSize) {
        right = !locked_ || std::equal(p.begin() + 1, p.begin() + 1 + kPasswordSize,
                                       password_.begin(), password_.end());
      }
      return {{CMD_PASS_SUBMIT, {kind, static_cast<std::uint8_t>(right ? 1 : 0)}}};
    }
    case CMD_SET_LOCK:
      // A short payload leaves the lock as it is but is still acknowledged.
      if (p.size() >= kPasswordSize) {
        locked_ = true;
        password_.assign(p.begin(), p.begin() + kPasswordSize);
      }
      return {ack};
    case CMD_GET_PRESET_FLAGS: {
      Bytes flags(SimModel::kUserPresets, 0);
      for (int k = 0; k < SimModel::kUserPresets; ++k) flags[k] = stored_[k] ? kPresetStored : 0;
      return {{CMD_GET_PRESET_FLAGS, flags}};
    }
    // Here p[0] indexes the slots from 0; an index past the last slot gets a blank name.
    case CMD_GET_PRESET_NAME: {
      if (p.empty()) return {ack};
      Bytes reply{p[0]};
      if (p[0] < SimModel::kUserPresets) {
        const Bytes& preset = presets_[p[0]];
        const auto name = preset.begin() + SimModel::kNameOffset;
        reply.insert(reply.end(), name, name + SimModel::kPresetNameSize);
      } else {
        reply.insert(reply.end(), SimModel::kPresetNameSize, ' ');
      }
      return {{CMD_GET_PRESET_NAME, reply}};
    }
    case CMD_READ_PROGRAM_PAGE:
      if (p.empty()) return {ack};
      return {{kProgramPageReply, PageOf(image_, model_.ImageSize(), p[0])}};
    case CMD_SELECT_PRESET:
      if (!p.empty()) selectedPreset_ = p[0];
      return {ack};
    // Pages come from the slot chosen by CMD_SELECT_PRESET, counted from 1; with no valid choice
    // the reply holds only the page number.
    case CMD_READ_PRESET_PAGE: {
      if (p.empty()) return {ack};
      if (selectedPreset_ < 1 || selectedPreset_ > SimModel::kUserPresets) {
        return {{CMD_READ_PRESET_PAGE, {p[0]}}};
      }
      return {{CMD_READ_PRESET_PAGE,
               PageOf(presets_[selectedPreset_ - 1], model_.PresetPartSize(), p[0])}};
    }
    // Store takes slots 1 to kUserPresets; recall also takes 0, the factory program.
    case CMD_STORE_PRESET:
      if (!p.empty() && p[0] >= 1 && p[0] <= SimModel::kUserPresets) StorePresetLocked(p[0]);
      return {ack};
    case CMD_RECALL_PRESET:
      if (!p.empty() && p[0] <= SimModel::kUserPresets) RecallPresetLocked(p[0]);
      return {ack};
    case CMD_PRESETNAME:
      if (p.size() >= SimModel::kPresetNameSize) {
        std::copy(p.begin(), p.begin() + SimModel::kPresetNameSize,
                  image_.begin() + SimModel::kNameOffset);
      }
      return {ack};
    // The address is little-endian: {0x10,0x01,0x08} asks for 8 bytes at 0x0110. An address past
    // the end is clamped to the size, giving an empty payload, and the count is cut to what
    // remains.
    case CMD_READ_EEPROM: {
      std::size_t address = 0;
      std::size_t count = SimModel::kUnitInfoSize;
      if (p.size() >= 3) {
        address = static_cast<std::size_t>(p[0] | (p[1] << 8));
        count = p[2];
      }
      address = std::min(address, unitInfo_.size());
      count = std::min(count, unitInfo_.size() - address);
      return {{CMD_READ_EEPROM, Bytes(unitInfo_.begin() + static_cast<long>(address),
                                  unitInfo_.begin() + static_cast<long>(address + count))}};
    }
    case CMD_WRITE_EEPROM: {
      // The copy is bounded by the declared count, the bytes actually sent and the end of
      // unitInfo_.
      if (p.size() < 3) return {ack};
      const std::size_t address = static_cast<std::size_t>(p[0] | (p[1] << 8));
      const std::size_t count = std::min<std::size_t>(p[2], p.size() - 3);
      for (std::size_t i = 0; i < count && address + i < unitInfo_.size(); ++i) {
        unitInfo_[address + i] = p[3 + i];
      }
      return {ack};
    }
    case CMD_DOWNLOAD_START:
      // A unit download rewrites the whole preset memory.
      stored_.fill(false);
      return {ack};
    // The slot is counted from 0 and the page places data at kPageSize times page, cut at
    // PresetPartSize. The page number is echoed even when the slot is out of range and nothing is
    // written.
    case CMD_DOWNLOAD: {
      if (p.size() < 2) return {ack};
      const std::uint8_t page = p[0];
      const std::uint8_t slot = p[1];
      if (slot < SimModel::kUserPresets) {
        Bytes& preset = presets_[slot];
        const std::size_t start = SimModel::kPageSize * page;
        for (std::size_t i = 2; i < p.size() && start + i - 2 < model_.PresetPartSize(); ++i) {
          preset[start + i - 2] = p[i];
        }
        stored_[slot] = true;
      }
      return {{CMD_DOWNLOAD, {page}}};
    }
    case CMD_COPY_CHANNEL:
      if (p.size() >= 2) SimCopyChannel(model_, image_, p[0], p[1]);
      return {ack};
    case CMD_GET_LEVELS:
      return {{CMD_GET_LEVELS, levels_}};
    default:
      break;
  }
  // Parameter codes are checked after the switch; anything else gets no reply.
  if (IsParameterCommand(code)) {
    SimApplyParameter(model_, image_, code, p);
    return {ack};
  }
  return {};  // not a request this processor knows
}

// The reply is the page number followed by that page's bytes, both ends clamped to `bytes`, so a
// page past the end gives the page number alone.
Bytes SimulatedProcessor::PageOf(const Bytes& image, std::size_t bytes, std::uint8_t page) const {
  // Sized once: growing a one-byte vector makes GCC 12 warn about the copy in
  // the reallocation, although it stays in bounds.
  const std::size_t start = std::min(bytes, SimModel::kPageSize * page);
  const std::size_t end = std::min(bytes, start + SimModel::kPageSize);
  Bytes reply(1 + end - start);
  reply[0] = page;
  std::copy(image.begin() + static_cast<long>(start), image.begin() + static_cast<long>(end),
            reply.begin() + 1);
  return reply;
}

// Needs mutex_ held. Copies the working image, marks it stored in its first two bytes, sets the
// flag and makes it the current preset.
void SimulatedProcessor::StorePresetLocked(int number) {
  Bytes& preset = presets_[number - 1];
  preset = image_;
  preset[0] = kStoredMark;
  preset[1] = kStoredMark;
  stored_[number - 1] = true;
  currentPreset_ = static_cast<std::uint8_t>(number);
}

// Needs mutex_ held. Slot 0 recalls the factory program; only bytes from the name to the end of
// the preset part are copied.
void SimulatedProcessor::RecallPresetLocked(int number) {
  Bytes source;
  if (number == 0) {
    source = SimFactoryImage(model_);
  } else if (stored_[number - 1]) {
    source = presets_[number - 1];
  } else {
    return;  // an empty slot leaves the program as it is
  }
  // A preset holds the program up to the test-signal words; those and the
  // EQ-bypass masks stay as they are.
  std::copy(source.begin() + SimModel::kNameOffset,
            source.begin() + static_cast<long>(model_.PresetPartSize()),
            image_.begin() + SimModel::kNameOffset);
  // Reached only when something was copied, so recalling an empty slot leaves the current preset
  // unchanged.
  currentPreset_ = static_cast<std::uint8_t>(number);
}

std::vector<Bytes> SimulatedProcessor::ApplyReplyFaults(std::vector<Bytes> frames) {
  std::vector<Bytes> out;
  for (Bytes& frame : frames) {
    // Counts every reply, dropped ones too; with dropEvery 3 the 3rd, 6th and later multiples are
    // dropped.
    ++replyCount_;
    const auto hits = [this](unsigned every) { return every != 0 && replyCount_ % every == 0; };
    bool drop = hits(faults_.dropEvery);
    if (faults_.dropProbability > 0.0) {
      // The draw comes first and always runs while a probability is set, so the random sequence
      // does not depend on dropEvery.
      std::bernoulli_distribution draw(std::min(1.0, faults_.dropProbability));
      drop = draw(dropRandom_) || drop;
    }
    if (drop) {
      ++dropped_;
      continue;
    }
    if (!frame.empty() && GarbleThisReplyLocked(frame)) {
      if (faults_.garbleAnyByte) {
        // The XOR value runs from 1 to 255, never 0, so the chosen byte always changes.
        std::uniform_int_distribution<std::size_t> at(0, frame.size() - 1);
        std::uniform_int_distribution<int> flip(1, 255);
        const std::size_t i = at(dropRandom_);
        frame[i] ^= static_cast<std::uint8_t>(flip(dropRandom_));
      } else {
        // A fixed offset past the end is clamped to the last byte.
        frame[std::min(faults_.garbleOffset, frame.size() - 1)] ^= faults_.garbleXor;
      }
    }
    // The copy goes out first, carrying any garbling the frame got.
    if (hits(faults_.duplicateEvery)) out.push_back(frame);
    out.push_back(std::move(frame));
  }
  return out;
}

bool SimulatedProcessor::GarbleThisReplyLocked(const Bytes& frame) {
  const bool restricted = faults_.garbleCode.has_value();
  if (restricted &&
      !(frame.size() > kReplyCodeByte && frame[kReplyCodeByte] == *faults_.garbleCode)) {
    // Neither counted nor drawn for: the chances of the replies with the
    // code then depend on the seed alone, not on what else was asked.
    return false;
  }
  bool garble = false;
  // With garbleOnce, counting stops after the first garble, but the probability and a running
  // burst still apply.
  if (faults_.garbleEvery != 0 && !(faults_.garbleOnce && garbled_ > 0)) {
    if (!restricted) {
      garble = replyCount_ % faults_.garbleEvery == 0;  // every reply counts, dropped ones too
    } else {
      ++garbleCount_;
      garble = garbleCount_ % faults_.garbleEvery == 0;
    }
  }
  if (faults_.garbleProbability > 0.0) {
    std::bernoulli_distribution draw(std::min(1.0, faults_.garbleProbability));
    garble = draw(dropRandom_) || garble;
  }
  // A burst continues whatever else was decided: garbleRun 3 garbles this reply and the next two.
  if (garbleRunLeft_ > 0) {
    --garbleRunLeft_;
    garble = true;
  } else if (garble) {
    garbleRunLeft_ = faults_.garbleRun > 1 ? faults_.garbleRun - 1 : 0;
  }
  garbled_ += garble ? 1 : 0;
  return garble;
}

unsigned SimulatedProcessor::GarbledReplies() const {
  std::lock_guard lock(mutex_);
  return garbled_;
}

unsigned SimulatedProcessor::DroppedReplies() const {
  std::lock_guard lock(mutex_);
  return dropped_;
}

void SimulatedProcessor::SetDeviceId(std::uint8_t id) {
  std::lock_guard lock(mutex_);
  deviceId_ = id;
}

std::uint8_t SimulatedProcessor::DeviceId() const {
  std::lock_guard lock(mutex_);
  return deviceId_;
}

// Also resets every counter and reseeds the generator, so each fault setting starts a repeatable
// run.
void SimulatedProcessor::SetFaults(const SimFaults& faults) {
  std::lock_guard lock(mutex_);
  faults_ = faults;
  replyCount_ = 0;
  garbleCount_ = 0;
  garbled_ = 0;
  garbleRunLeft_ = 0;
  dropped_ = 0;
  dropRandom_.seed(faults.dropSeed);
}

void SimulatedProcessor::ClearFaults() { SetFaults(SimFaults{}); }

SimFaults SimulatedProcessor::Faults() const {
  std::lock_guard lock(mutex_);
  return faults_;
}

void SimulatedProcessor::SetCheckByteRule(SimCheckByte rule) {
  std::lock_guard lock(mutex_);
  checkByteRule_ = rule;
}

SimCheckByte SimulatedProcessor::CheckByteRule() const {
  std::lock_guard lock(mutex_);
  return checkByteRule_;
}

void SimulatedProcessor::SetCheckByteRuleOf(std::uint8_t replyCode, SimCheckByte rule) {
  std::lock_guard lock(mutex_);
  codeCheckByteRules_[replyCode] = rule;
}

// Cut or padded to four bytes with NULs: "12" is stored as "12\0\0".
void SimulatedProcessor::SetLock(const std::string& password) {
  std::lock_guard lock(mutex_);
  locked_ = true;
  password_ = password.substr(0, kPasswordSize);
  password_.resize(kPasswordSize, '\0');
}

void SimulatedProcessor::ClearLock() {
  std::lock_guard lock(mutex_);
  locked_ = false;
  password_.clear();
}

// Three bytes per channel, so channel 2 fills bytes 6 to 8; the final byte is the limiter mask.
void SimulatedProcessor::SetChannelLevel(int ch, std::uint8_t b0, std::uint8_t b1,
                                         std::uint8_t b2) {
  if (!model_.IsChannel(ch)) return;
  std::lock_guard lock(mutex_);
  levels_[3 * ch] = b0;
  levels_[3 * ch + 1] = b1;
  levels_[3 * ch + 2] = b2;
}

void SimulatedProcessor::SetLimiterMask(std::uint8_t mask) {
  std::lock_guard lock(mutex_);
  levels_.back() = mask;
}

void SimulatedProcessor::SetRequestObserver(RequestObserver observer) {
  std::lock_guard lock(mutex_);
  observer_ = std::move(observer);
}

// An image of the wrong size is ignored.
void SimulatedProcessor::SetImage(const Bytes& image) {
  if (image.size() != model_.ImageSize()) return;
  std::lock_guard lock(mutex_);
  image_ = image;
}

void SimulatedProcessor::SetPreset(int number, const Bytes& image, bool stored) {
  if (number < 1 || number > SimModel::kUserPresets || image.size() != model_.ImageSize()) return;
  std::lock_guard lock(mutex_);
  presets_[number - 1] = image;
  stored_[number - 1] = stored;
}

void SimulatedProcessor::SetCurrentPreset(std::uint8_t number) {
  std::lock_guard lock(mutex_);
  currentPreset_ = number;
}

// Copies a prefix; a shorter info leaves the rest of the block as it was.
void SimulatedProcessor::SetUnitInfo(const Bytes& info) {
  std::lock_guard lock(mutex_);
  std::copy_n(info.begin(), std::min(info.size(), unitInfo_.size()), unitInfo_.begin());
}

void SimulatedProcessor::FillPresets(int count) {
  // Each preset goes through SetPreset, which locks on its own; count is capped at the number of
  // slots.
  for (int n = 1; n <= std::min(count, static_cast<int>(SimModel::kUserPresets)); ++n) {
    SetPreset(n, SamplePresetImage(model_, n));
  }
}

SimSnapshot SimulatedProcessor::Snapshot() const {
  std::lock_guard lock(mutex_);
  SimSnapshot s;
  s.image = image_;
  s.presets = presets_;
  s.presetFlags.resize(SimModel::kUserPresets);
  // Uses the same 255/0 coding as the CMD_GET_PRESET_FLAGS reply.
  for (int k = 0; k < SimModel::kUserPresets; ++k) s.presetFlags[k] = stored_[k] ? 255 : 0;
  s.unitInfo = unitInfo_;
  s.currentPreset = currentPreset_;
  s.selectedPreset = selectedPreset_;
  s.locked = locked_;
  s.password = password_;
  s.requests = requests_;
  return s;
}

Bytes SimulatedProcessor::Image() const {
  std::lock_guard lock(mutex_);
  return image_;
}

Bytes SimulatedProcessor::Preset(int number) const {
  if (number < 1 || number > SimModel::kUserPresets) return {};
  std::lock_guard lock(mutex_);
  return presets_[number - 1];
}

Bytes SimulatedProcessor::PresetFlags() const { return Snapshot().presetFlags; }

Bytes SimulatedProcessor::UnitInfo() const {
  std::lock_guard lock(mutex_);
  return unitInfo_;
}

std::uint8_t SimulatedProcessor::CurrentPreset() const {
  std::lock_guard lock(mutex_);
  return currentPreset_;
}

bool SimulatedProcessor::IsLocked() const {
  std::lock_guard lock(mutex_);
  return locked_;
}

std::vector<SimRequest> SimulatedProcessor::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::size_t SimulatedProcessor::RequestCount() const {
  std::lock_guard lock(mutex_);
  return requests_.size();
}

void SimulatedProcessor::ClearRequests() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

bool SimulatedProcessor::WaitForRequests(
    const std::function<bool(const std::vector<SimRequest>&)>& done,
    std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  // The predicate is checked at once and after each request HandleFrame announces; false means it
  // still failed when the timeout ran out.
  return requestArrived_.wait_for(lock, timeout, [&] { return done(requests_); });
}

bool SimulatedProcessor::WaitForCode(std::uint8_t code, std::size_t count,
                                     std::chrono::milliseconds timeout) const {
  // Counts matching requests in the whole log, including those made before the call unless
  // ClearRequests ran.
  return WaitForRequests(
      [&](const std::vector<SimRequest>& log) {
        return static_cast<std::size_t>(std::count_if(log.begin(), log.end(), [&](const auto& r) {
                 return r.code == code;
               })) >= count;
      },
      timeout);
}
