// Start to online and the state read of editor-4x8 (see connect_bench.h).
#include "connect_bench.h"

int main() { return connect_bench::Run(7); }
