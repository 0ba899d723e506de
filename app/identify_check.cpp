/*
 * Classifies an identify reply with two byte-prefix checks, the model word first and then the full
 * identify text. A reply shorter than either text fails that check.
 */
#include "app/identify_check.h"

namespace {
bool StartsWith(const std::vector<uint8_t>& payload, std::string_view text) {
  if (payload.size() < text.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (payload[i] != static_cast<uint8_t>(text[i])) return false;
  }
  return true;
}
}  // namespace

IdentifyVerdict CheckIdentify(const std::vector<uint8_t>& payload, std::string_view modelWord,
                              std::string_view identifyText) {
  if (!StartsWith(payload, modelWord)) return IdentifyVerdict::WrongModel;
  // Checked after the model, so a reply that matches neither yields WrongModel.
  if (!StartsWith(payload, identifyText)) return IdentifyVerdict::WrongVersion;
  return IdentifyVerdict::Accepted;
}
