// Build configuration of the KESTRA processor (4 inputs, 8 outputs).
// Everything that differs between the two programs is a constant here; every
// model-dependent source is compiled once against this header.
#pragma once
#include <cstddef>

namespace model {
inline constexpr const char* kBuildName = "4x8";
inline constexpr const char* kProgramName = "editor-4x8";
inline constexpr const char* kModelWord = "KESTRA";
// The identify reply must start with this model-and-version text.
inline constexpr const char* kIdentifyText = "KESTRA V010";
inline constexpr const char* kProgramTitle = "KESTRA DSP Processor Editor";
// The application's own title (the task-bar text).
inline constexpr const char* kApplicationTitle = "KESTRA DSP PROCESSOR Editor V1.12";
inline constexpr const char* kFileMarker = "***KESTRAV010***";

inline constexpr int kInputCount = 4;
inline constexpr int kOutputCount = 8;
inline constexpr int kChannelCount = kInputCount + kOutputCount;

inline constexpr std::size_t kImageSize = 886;
inline constexpr std::size_t kPageBufferSize = 900;  // 18 pages x 50 bytes
inline constexpr int kStateLastPage = 17;
inline constexpr int kPresetLastPage = 17;
inline constexpr std::size_t kPresetFileSize = 892;
inline constexpr std::size_t kUnitFileSize = 26675;
}  // namespace model
