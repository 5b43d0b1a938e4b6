#pragma once

#include <cstdint>

namespace solvarin {

// The one failure of a run. It carries a run-error code and travels straight to the
// error trap; nothing between the failing operation and the trap catches it.
//
// The codes the run can meet:
//   53 a file to read does not exist (its directory does)   76 a directory on the path does not exist
//   75 access denied (read-only file, name is a directory)   67 no more files can be opened
//   62 the input file ended before an item was complete      61 the disk is full
//   70 write-protected   71 drive not ready   72 data, seek or media fault
//   57 general device failure   27 printer out of paper   7 out of memory   51 anything else
//   5 bad argument to a text operation   6 text of an infinite or undefined number
struct RunError {
  std::int16_t code;
};

}  // namespace solvarin
