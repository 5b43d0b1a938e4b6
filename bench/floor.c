/* The floor of a run: the least a run can do, and nothing else. Read each input
 * file (the configuration, the drop file), read the local date, write the console
 * line, then create the display file and write its seven lines in one call. Nodes
 * may share an output folder, so every correct run takes the display file's lock
 * before it empties the file: the floor opens without truncating, locks, truncates
 * and writes, as the program must. It runs in a board folder whose configuration
 * names node1/ for both directories, with the files named as the program names
 * them; it checks nothing. */
#include <fcntl.h>
#include <string.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

static void readAll(const char* path) {
  char buffer[64 * 1024];
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  while (read(fd, buffer, sizeof buffer) > 0) {
  }
  close(fd);
}

int main(void) {
  static const char greeting[] =
      "   \r\n   \r\n@X0ECongratulations, TEST CALLER!  You are 10762 days old today.\r\n"
      "@X07\r\n   SOLVARIN v1.0.0 - Copyright (C) 2026 The Solvarin Developers\r\n   \r\n   \r\n";
  time_t now = time(NULL);
  struct tm local;
  readAll("SOLVARIN.CFG");
  readAll("node1/TRIBBS.SYS");
  localtime_r(&now, &local);
  (void)!write(2, "\n", 1);
  int fd = open("node1/SOLVARIN.BBS", O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  (void)!flock(fd, LOCK_EX);
  (void)!ftruncate(fd, 0);
  (void)!write(fd, greeting, sizeof greeting - 1);
  close(fd);
  return 0;
}
