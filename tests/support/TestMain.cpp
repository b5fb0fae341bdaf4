// The main of every test program: a program with a main of its own (the
// game's test programs, support/game/GameTestMain.cpp and Tanglor3Tests)
// calls sktest::RunTests itself.
#include "tests/support/TestSupport.h"

int main(int argc, char** argv) { return sktest::RunTests(argc, argv); }
