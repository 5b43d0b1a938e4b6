/* The physical floor of a run: the system calls a normal run needs and nothing
 * else. Open and read the configuration, open and read the drop file, read the
 * local date, write one console line, create the display file and write its seven
 * lines in the same pieces, close. It runs in a board folder whose configuration
 * names node1/ for both directories; it checks nothing. */
#include <fcntl.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static void readAll(const char* path) {
  char buffer[128 * 1024];
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  while (read(fd, buffer, sizeof buffer) > 0) {
  }
  close(fd);
}

static void put(int fd, const char* text) { (void)!write(fd, text, strlen(text)); }

int main(void) {
  static const char* const pieces[] = {
      "   ", "\r\n", "   ", "\r\n", "@X0ECongratulations, ", "TEST CALLER", "!  You are",
      " 10762 ", "days old today.", "\r\n", "@X07", "\r\n",
      "   SOLVARIN v1.0.0 - Copyright (C) 2026 The Solvarin Developers", "\r\n", "   ", "\r\n",
      "   ", "\r\n"};
  time_t now = time(NULL);
  struct tm local;
  readAll("solvarin.cfg");
  readAll("node1/tribbs.sys");
  localtime_r(&now, &local);
  put(2, "\n");
  int fd = open("node1/SOLVARIN.BBS", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  for (size_t i = 0; i < sizeof pieces / sizeof pieces[0]; ++i) put(fd, pieces[i]);
  close(fd);
  return 0;
}
