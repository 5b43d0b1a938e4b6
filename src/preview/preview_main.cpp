// solvarin-preview [FILE | -]: shows a display file as the caller will see it.
//
// A tool for the sysop, not part of a run: it reads with the C library's streams
// and reports a failure with the system's own reason for it.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/standard_streams.h"
#include "preview/preview.h"
#include "version.h"

namespace {

constexpr std::string_view kUsage =
    "usage: solvarin-preview FILE | - | --help | --version\n"
    "Shows a display file as the caller will see it: the board's @X colour codes as\n"
    "terminal colours, the PC's characters (code page 437) as their Unicode forms.\n"
    "- reads standard input. Colours are off when standard output is not a\n"
    "terminal, when NO_COLOR is set to a value, and when TERM is dumb.\n"
    "  --help     shows this text\n"
    "  --version  shows the version\n";

int fail(std::string_view what, int error) {
  // The last message: if even it cannot be written, there is no one left to tell.
  static_cast<void>(std::fprintf(stderr, "solvarin-preview: %.*s: %s\n", static_cast<int>(what.size()), what.data(),
                                 std::strerror(error)));
  return 1;
}

bool writeOut(std::string_view text) { return std::fwrite(text.data(), 1, text.size(), stdout) == text.size(); }

// Reads and shows the stream piece by piece, so that memory stays bounded
// whatever its size (a device such as /dev/zero never ends).
int preview(std::FILE* input, std::string_view name, bool colours) {
  solvarin::DisplayRenderer renderer{colours, false, {}};
  static char buffer[65536];
  for (;;) {
    const std::size_t count = std::fread(buffer, 1, sizeof buffer, input);
    if (count == 0 && std::ferror(input) != 0) return fail(name, errno);
    if (count == 0) break;
    if (!writeOut(solvarin::renderPiece(renderer, std::string_view(buffer, count)))) {
      return fail("standard output", errno);
    }
  }
  if (!writeOut(solvarin::renderEnd(renderer)) || std::fflush(stdout) != 0) {
    return fail("standard output", errno);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view argument = argc == 2 ? argv[1] : "";
  if (argument == "--help") return solvarin::writeStandardOutput(kUsage) ? 0 : 1;
  if (argument == "--version") return solvarin::writeStandardOutput("solvarin-preview " SOLVARIN_VERSION "\n") ? 0 : 1;
  if (argc != 2 || argument.empty() || (argument.size() > 1 && argument[0] == '-' && argument[1] == '-')) {
    static_cast<void>(std::fputs(kUsage.data(), stderr));
    return 2;
  }
  const bool colours =
      solvarin::coloursWanted(solvarin::standardOutputIsTerminal(), std::getenv("NO_COLOR"), std::getenv("TERM"));
  if (argument == "-") {
    solvarin::readStandardInputAsBytes();
    return preview(stdin, "standard input", colours);
  }
  errno = 0;
  std::FILE* const input = std::fopen(argv[1], "rb");
  if (input == nullptr) return fail(argument, errno);
  const int status = preview(input, argument, colours);
  static_cast<void>(std::fclose(input));  // only read from: nothing to lose
  return status;
}
