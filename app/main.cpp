// The executable: the whole program body is olux_main. This file does not include the
// windowing library's header, so its main wrapper (END_OF_MAIN) is not involved.
#include "core/startup.h"

int main(int argc, char** argv) { return olux_main(argc, argv); }
