// The main of every test program: a program with a main of its own (the
// game's test program) calls sktest::RunTests itself.
#include "tests/support/TestSupport.h"

int main(int argc, char** argv) { return sktest::RunTests(argc, argv); }
