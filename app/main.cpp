// Program entry of editor-4x8 and editor-2x6.
#include <QApplication>
#include <cstdio>

#include "model_config.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  std::fprintf(stderr, "%s: the main window is not built yet; nothing to do.\n",
               model::kProgramName);
  return 0;
}
