// Start-up time and peak memory of editor-4x8 (see startup_bench.h).
#include "startup_bench.h"

int main(int argc, char** argv) { return startup_bench::Main(argc, argv); }
