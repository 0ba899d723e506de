/*
 * Owns the main window's small windows, creating each on demand through Create and keeping it
 * until this object is destroyed. The destructor is defined here, where the window classes are
 * complete, so the unique_ptr members can delete them. Bind then hands the refresh targets
 * pointers to the windows that exist.
 */
#include "app/dialogs/small_windows.h"

#include "app/dialogs/fm_about.h"
#include "app/dialogs/fm_matrix.h"
#include "app/dialogs/fm_memo.h"
#include "app/dialogs/fm_peq_rst.h"
#include "app/dialogs/fm_rs232_code.h"
#include "app/dialogs/fm_test.h"
#include "app/editor_targets.h"
#include "editors/main_window_services.h"

SmallWindows::SmallWindows(MainWindowServices& services, Host host)
    : services_(services), host_(std::move(host)) {}

SmallWindows::~SmallWindows() = default;

namespace {
// Makes `window` unless it exists; returns the new window, else null.
template <typename W, typename... Args>
QWidget* Make(std::unique_ptr<W>& window, Args&&... args) {
  // An existing window returns null, so the caller can tell a fresh window from a repeated request
  // and set up only the new one.
  if (window) return nullptr;
  window = std::make_unique<W>(std::forward<Args>(args)...);
  return window.get();
}
}  // namespace

QWidget* SmallWindows::Create(const StartupWindow& which) {
  switch (which.kind) {
    case WindowKind::Memo: return Make(memo_);
    case WindowKind::About: return Make(about_, services_);
    case WindowKind::Matrix: return Make(matrix_, services_);
    case WindowKind::Rs232Code: return Make(rs232Code_);
    case WindowKind::Rs232CodeEnglish: return Make(rs232CodeEnglish_);
    case WindowKind::Test: return Make(test_, services_, host_.showTestSource);
    case WindowKind::PeqRst: return Make(peqRst_, services_, host_.resetEqBands);
    default: return nullptr;
  }
}

// Only windows that already exist are wired, so Bind must follow Create of the test and matrix
// windows to reach them. The lambdas hold raw pointers, which stay valid while this object owns
// the windows.
void SmallWindows::Bind(EditorTargets& targets) {
  if (TfmTest* test = test_.get())
    targets.testShowSource = [test](uint16_t source, uint16_t sineFreqIndex) {
      test->ShowSource(source, sineFreqIndex);
    };
  if (TfmMatrix* matrix = matrix_.get()) {
    targets.matrixUpdateButtons = [this, matrix] { matrix->UpdateButtons(services_.unitControl()); };
    // Level and limit values are cast to float before they reach the matrix window's meters.
    targets.matrixSetLevelMeter = [matrix](int ch, double db) {
      matrix->SetLevelMeter(ch, static_cast<float>(db));
    };
    targets.matrixSetLimitMeter = [matrix](int ch, int value) {
      matrix->SetLimitMeter(ch, static_cast<float>(value));
    };
  }
}
