// Build configuration of the MIRLOT processor (2 inputs, 6 outputs).
// Everything that differs between the two programs is a constant here; every
// model-dependent source is compiled once against this header.
#pragma once
#include <cstddef>

namespace model {
inline constexpr const char* kBuildName = "2x6";
inline constexpr const char* kProgramName = "editor-2x6";
inline constexpr const char* kModelWord = "MIRLOT";
// The identify reply must start with this model-and-version text.
inline constexpr const char* kIdentifyText = "MIRLOT V010";
inline constexpr const char* kProgramTitle = "editor-2x6";
// The application's own title (the task-bar text).
inline constexpr const char* kApplicationTitle = "editor-2x6 V1.0";
inline constexpr const char* kFileMarker = "***MIRLOTV010***";

inline constexpr int kInputCount = 2;
inline constexpr int kOutputCount = 6;
inline constexpr int kChannelCount = kInputCount + kOutputCount;

inline constexpr std::size_t kImageSize = 610;
inline constexpr std::size_t kPageBufferSize = 650;  // 13 pages x 50 bytes
inline constexpr int kStateLastPage = 12;
inline constexpr int kPresetLastPage = 11;
inline constexpr std::size_t kPresetFileSize = 616;
inline constexpr std::size_t kUnitFileSize = 18395;
}  // namespace model
