// The main window online and the connect dialog of one model as PNG files
// (see window_shot.h).
#include "window_shot.h"

int main(int argc, char** argv) { return window_shot::Main(argc, argv); }
