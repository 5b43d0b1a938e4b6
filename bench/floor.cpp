// The floor of a run in C++: the work of bench/floor.c, the same system calls in the
// same order, written with the C++ standard library the way the program would write
// it at the least, and linked as the program is (the C++ runtime linked in, the C
// library shared: solvarin_link_runtime in CMakeLists.txt). The paths are a folder
// and a file name joined in std::string, the display text is a std::string, and a
// failure to open the display file is raised as an exception and caught, as the
// program raises its run errors; a normal run throws nothing. What this costs over
// bench/floor.c is what the C++ runtime alone costs a run. Like the C floor, it runs
// in a board folder whose configuration names node1/ for both directories, and it
// checks nothing else.
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <new>
#include <string>

#include "version.h"

namespace {

struct RunError {
  int code;
};

void readAll(const std::string& path) {
  char buffer[64 * 1024];
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  while (read(fd, buffer, sizeof buffer) > 0) {
  }
  close(fd);
}

void run() {
  const std::string text =
      "   \r\n   \r\n@X0ECongratulations, TEST CALLER!  You are 10762 days old today.\r\n"
      "@X07\r\n   SOLVARIN v" SOLVARIN_VERSION " - Copyright (C) 2026 The Solvarin Developers\r\n   \r\n   \r\n";
  const std::string folder = "node1/";
  const time_t now = time(nullptr);
  struct tm local {};
  struct stat written {};
  readAll("SOLVARIN.CFG");
  (void)!stat((folder + "TRIBBS.SYS").c_str(), &written);
  (void)!stat((folder + "DOOR.SYS").c_str(), &written);
  readAll(folder + "TRIBBS.SYS");
  localtime_r(&now, &local);
  (void)!write(2, "\n", 1);
  const std::string display = folder + "SOLVARIN.BBS";
  const std::string beside = folder + "." + std::to_string(getpid()) + ".SOLVARIN.BBS";
  const int fd = open(beside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) throw RunError{5};
  (void)!write(fd, text.data(), text.size());
  close(fd);
  (void)!std::rename(beside.c_str(), display.c_str());
}

}  // namespace

int main() {
  try {
    run();
  } catch (const RunError& error) {
    return error.code;
  } catch (const std::bad_alloc&) {
    return 8;
  }
  return 0;
}
