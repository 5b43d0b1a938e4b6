// solvarin-preview FILE: shows a display file as the caller will see it.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/platform.h"
#include "preview/preview.h"
#include "base/run_error.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    static_cast<void>(std::fputs("usage: solvarin-preview FILE\n", stderr));
    return 2;
  }
  const auto platform = solvarin::makeSystemPlatform();
  std::string bytes;
  try {
    const solvarin::FileHandle file = platform->openForReading(argv[1]);
    char buffer[4096];
    while (const std::size_t count = platform->readBytes(file, buffer, sizeof buffer)) {
      bytes.append(buffer, count);
    }
    platform->closeFile(file);
  } catch (const solvarin::RunError& error) {
    static_cast<void>(
        std::fprintf(stderr, "solvarin-preview: cannot read %s (run error %d)\n", argv[1], error.code));
    return 1;
  }
  const bool colours = solvarin::standardOutputIsTerminal() && std::getenv("NO_COLOR") == nullptr;
  const std::string shown = solvarin::renderDisplayFile(bytes, colours);
  return std::fwrite(shown.data(), 1, shown.size(), stdout) == shown.size() ? 0 : 1;
}
