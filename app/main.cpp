// Program entry of editor-4x8 and editor-2x6: the application, the main
// window (which creates every other window) and the event loop. Nothing is
// read from the command line.
#include <QApplication>
#include <QMessageBox>
#include <exception>

#include "app/fm_main.h"
#include "device/hidapi_backend.h"
#include "model_config.h"

int main(int argc, char* argv[]) {
  static char* programOnly[] = {argc > 0 ? argv[0] : nullptr, nullptr};
  int programArgc = argc > 0 ? 1 : 0;
  QApplication app(programArgc, programOnly);
  QApplication::setApplicationName(model::kApplicationTitle);
  try {
    HidapiBackend hid;
    MainWindowConfig config;
    config.hidBackend = &hid;
    TfmMain main(config);
    main.show();
    app.exec();
  } catch (const std::exception& error) {
    QMessageBox::critical(nullptr, model::kApplicationTitle, QString::fromLocal8Bit(error.what()));
  } catch (...) {
    QMessageBox::critical(nullptr, model::kApplicationTitle, QString());
  }
  return 0;
}
