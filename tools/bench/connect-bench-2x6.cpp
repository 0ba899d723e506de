// Start to online and the state read of editor-2x6 (see connect_bench.h).
#include "connect_bench.h"

int main(int argc, char** argv) { return connect_bench::Main(argc, argv); }
