/* The floor of a run: the least a run can do, and nothing else. Read each input
 * file (the configuration, the drop file), read the local date, write the console
 * line, then write the display file's seven lines in one call. A board that runs
 * several doors may leave another door's DOOR.SYS beside TRIBBS.SYS, so every
 * correct run asks when each was written; a board or another node may read the
 * display file at any moment, so every correct run writes the new file beside it
 * and renames it over the old one, under a name of its own so that runs sharing
 * the folder never write one file: the floor does both, as the program must. It
 * runs in a board folder whose configuration names node1/ for both directories,
 * with the files named as the program names them; it checks nothing. */
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "version.h"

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
      "@X07\r\n   SOLVARIN v" SOLVARIN_VERSION " - Copyright (C) 2026 The Solvarin Developers\r\n   \r\n   \r\n";
  time_t now = time(NULL);
  struct tm local;
  struct stat written;
  readAll("SOLVARIN.CFG");
  (void)!stat("node1/TRIBBS.SYS", &written);
  (void)!stat("node1/DOOR.SYS", &written);
  readAll("node1/TRIBBS.SYS");
  localtime_r(&now, &local);
  (void)!write(2, "\n", 1);
  /* Beside it under a name of this process's own, as the program names it, so that
   * runs sharing the folder never write one file. */
  char beside[64];
  snprintf(beside, sizeof beside, "node1/.%ld.SOLVARIN.BBS", (long)getpid());
  int fd = open(beside, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  (void)!write(fd, greeting, sizeof greeting - 1);
  close(fd);
  (void)!rename(beside, "node1/SOLVARIN.BBS");
  return 0;
}
