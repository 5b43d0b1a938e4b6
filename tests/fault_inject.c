/* Makes the system calls of a chosen file fail, for the tests of the built program:
 * failures that a real folder cannot stage. Preloaded with LD_PRELOAD; set by
 *   FAULT_PATH     the end of the path to fail ("tribbs.sys", "SOLVARIN.BBS")
 *   FAULT_ON       open, read or write: which call fails (write covers pwrite); kill,
 *                  below
 *   FAULT_ERRNO    EMFILE, EACCES, EIO, EROFS or ENOSPC: how it fails
 *   FAULT_AFTER    for write: bytes that are stored before writes fail (0 by default);
 *                  the write that crosses the limit stores what fits.
 * A file made with no name (O_TMPFILE) is the display file written before it is put
 * in place, and fails as FAULT_PATH when that ends in ".BBS"; FAULT_NO_UNNAMED=1 makes
 * such a file fail to open (EOPNOTSUPP), as a file system that has none does. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

static int faulty_fd = -1;
static size_t stored;

static int env_is(const char* name, const char* value) {
  const char* set = getenv(name);
  return set != NULL && strcmp(set, value) == 0;
}

static int is_faulty_path(const char* path) {
  const char* end = getenv("FAULT_PATH");
  if (end == NULL || path == NULL) return 0;
  size_t path_length = strlen(path), end_length = strlen(end);
  return path_length >= end_length && strcmp(path + path_length - end_length, end) == 0;
}

static int chosen_errno(void) {
  static const struct { const char* name; int value; } names[] = {
      {"EMFILE", EMFILE}, {"EACCES", EACCES}, {"EIO", EIO}, {"EROFS", EROFS}, {"ENOSPC", ENOSPC}};
  const char* set = getenv("FAULT_ERRNO");
  for (size_t i = 0; set != NULL && i < sizeof names / sizeof names[0]; ++i) {
    if (strcmp(set, names[i].name) == 0) return names[i].value;
  }
  return EIO;
}

static int is_unnamed(int flags) { return (flags & O_TMPFILE) == O_TMPFILE; }

static int is_faulty(const char* path, int flags) {
  if (!is_unnamed(flags)) return is_faulty_path(path);
  const char* end = getenv("FAULT_PATH");
  size_t length = end == NULL ? 0 : strlen(end);
  return length >= 4 && strcmp(end + length - 4, ".BBS") == 0;
}

static int opened(const char* path, int flags, int fd) {
  if (fd >= 0 && is_faulty(path, flags)) faulty_fd = fd;
  return fd;
}

static mode_t mode_of(int flags, va_list args) {
  return (flags & (O_CREAT | O_TMPFILE)) ? (mode_t)va_arg(args, int) : 0;
}

int open(const char* path, int flags, ...) {
  static int (*real)(const char*, int, ...);
  if (!real) real = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open");
  va_list args;
  va_start(args, flags);
  mode_t mode = mode_of(flags, args);
  va_end(args);
  if (is_unnamed(flags) && env_is("FAULT_NO_UNNAMED", "1")) {
    errno = EOPNOTSUPP;
    return -1;
  }
  if (env_is("FAULT_ON", "open") && is_faulty(path, flags)) {
    errno = chosen_errno();
    return -1;
  }
  return opened(path, flags, real(path, flags, mode));
}

int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  mode_t mode = mode_of(flags, args);
  va_end(args);
  return open(path, flags, mode);
}

ssize_t read(int fd, void* buffer, size_t count) {
  static ssize_t (*real)(int, void*, size_t);
  if (!real) real = (ssize_t (*)(int, void*, size_t))dlsym(RTLD_NEXT, "read");
  if (fd == faulty_fd && env_is("FAULT_ON", "read")) {
    errno = chosen_errno();
    return -1;
  }
  return real(fd, buffer, count);
}

/* How many of `count` bytes a write to the faulty file may store: what is left
 * under FAULT_AFTER; -1, with errno set, once nothing is left. */
static ssize_t room_for(size_t count) {
  const char* after = getenv("FAULT_AFTER");
  size_t limit = after ? (size_t)strtoul(after, NULL, 10) : 0;
  if (stored >= limit) {
    errno = chosen_errno();
    return -1;
  }
  size_t room = limit - stored;
  return (ssize_t)(count < room ? count : room);
}

static ssize_t counted(ssize_t written) {
  if (written > 0) stored += (size_t)written;
  return written;
}

ssize_t write(int fd, const void* buffer, size_t count) {
  static ssize_t (*real)(int, const void*, size_t);
  if (!real) real = (ssize_t (*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
  if (fd != faulty_fd || !env_is("FAULT_ON", "write")) return real(fd, buffer, count);
  ssize_t room = room_for(count);
  return room < 0 ? -1 : counted(real(fd, buffer, (size_t)room));
}

ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset) {
  static ssize_t (*real)(int, const void*, size_t, off_t);
  if (!real) real = (ssize_t (*)(int, const void*, size_t, off_t))dlsym(RTLD_NEXT, "pwrite");
  if (fd != faulty_fd || !env_is("FAULT_ON", "write")) return real(fd, buffer, count, offset);
  ssize_t room = room_for(count);
  return room < 0 ? -1 : counted(real(fd, buffer, (size_t)room, offset));
}

ssize_t pwrite64(int fd, const void* buffer, size_t count, off_t offset) { return pwrite(fd, buffer, count, offset); }

/* FAULT_ON=kill: the process is killed as it renames a file over FAULT_PATH, as a
 * run stopped between writing beside the display file and putting it in place. */
int rename(const char* from, const char* to) {
  static int (*real)(const char*, const char*);
  if (!real) real = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
  if (env_is("FAULT_ON", "kill") && is_faulty_path(to)) raise(SIGKILL);
  return real(from, to);
}

int close(int fd) {
  static int (*real)(int);
  if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "close");
  if (fd == faulty_fd) faulty_fd = -1;
  return real(fd);
}
