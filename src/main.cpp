#include "platform/platform.h"
#include "run/run_sequence.h"

// The program takes no arguments and reads no environment variable.
int main() {
  return solvarin::RunSequence(solvarin::systemPlatform());
}
