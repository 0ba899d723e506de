// The main window of editor-2x6 as PNG (see window_shot.h).
#include "window_shot.h"

int main(int argc, char** argv) { return window_shot::Main(argc, argv); }
