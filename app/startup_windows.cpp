/*
 * Reduces a fixed full creation order to the windows this build has, using the channel counts from
 * model_config. It keeps the entries' relative order and can move the matrix window to the end.
 */
#include "app/startup_windows.h"

#include "model_config.h"

namespace {
using K = WindowKind;

// The order of the 4x8 build, which has every window.
constexpr StartupWindow kFullOrder[] = {
    {K::HidData},      {K::Memo},          {K::About},        {K::Matrix},
    {K::InDelay},      {K::OutDelay},      {K::Rs232Code},    {K::Rs232CodeEnglish},
    {K::ChNameList},   {K::ChannelName},   {K::Copy},         {K::Test},
    {K::Exit},         {K::Network},       {K::NetworkSetup}, {K::Process},
    {K::Information},  {K::LockPassWord},  {K::RecallPreset}, {K::StorePreset},
    {K::StoreName},    {K::LinkSel},       {K::LockSetup},    {K::PeqRst},
    {K::PeqIn, 0},     {K::PeqOut, 1},     {K::PeqOut, 2},    {K::PeqOut, 4},
    {K::PeqOut, 3},    {K::PeqOut, 5},     {K::CompOut, 8},   {K::GateIn, 0},
    {K::GateIn, 1},    {K::PeqOut, 7},     {K::PeqOut, 8},    {K::GateIn, 2},
    {K::GateIn, 3},    {K::PeqIn, 2},      {K::PeqIn, 3},     {K::PeqIn, 1},
    {K::PeqOut, 6},    {K::CompOut, 1},    {K::CompOut, 2},   {K::CompOut, 3},
    {K::CompOut, 4},   {K::CompOut, 5},    {K::CompOut, 6},   {K::CompOut, 7},
};

// Input windows count from 0 and output windows from 1, hence < and <=. With 2 inputs and 6
// outputs, PeqIn 0 and 1 and PeqOut 1..6 stay, while CompOut 8 goes.
bool InBuild(const StartupWindow& window) {
  switch (window.kind) {
    case K::PeqIn:
    case K::GateIn: return window.number < model::kInputCount;
    case K::PeqOut:
    case K::CompOut: return window.number <= model::kOutputCount;
    default: return true;
  }
}
}  // namespace

std::vector<StartupWindow> StartupOrder() {
  std::vector<StartupWindow> order;
  for (const StartupWindow& window : kFullOrder) {
    if (!InBuild(window)) continue;
    // When the matrix window comes last, it is skipped here and appended once after the loop.
    if (window.kind == K::Matrix && model::kMatrixWindowLast) continue;
    order.push_back(window);
  }
  if (model::kMatrixWindowLast) order.push_back({K::Matrix});
  return order;
}
