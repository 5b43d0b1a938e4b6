/* Makes allocations of the program fail, for the tests of the built program: a run
 * out of memory at any point. Preloaded with LD_PRELOAD; set by
 *   ALLOC_FAIL_AT    which allocation fails, counting from 1 (none when unset)
 *   ALLOC_FAIL_FROM  the same, and every allocation after it fails too
 *   ALLOC_COUNT_TO   a file that is told, at the end, how many allocations there were
 * malloc, calloc and realloc count; operator new comes to malloc. */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* old, size_t size);

static unsigned long allocations;

static unsigned long setting(const char* name) {
  const char* set = getenv(name);
  return set ? strtoul(set, NULL, 10) : 0;
}

static int this_one_fails(void) {
  static unsigned long fail_at, fail_from;
  static int read_settings;
  if (!read_settings) {
    fail_at = setting("ALLOC_FAIL_AT");
    fail_from = setting("ALLOC_FAIL_FROM");
    read_settings = 1;
  }
  ++allocations;
  if (allocations != fail_at && (fail_from == 0 || allocations < fail_from)) return 0;
  errno = ENOMEM;
  return 1;
}

void* malloc(size_t size) { return this_one_fails() ? NULL : __libc_malloc(size); }

void* calloc(size_t count, size_t size) { return this_one_fails() ? NULL : __libc_calloc(count, size); }

void* realloc(void* old, size_t size) { return this_one_fails() ? NULL : __libc_realloc(old, size); }

__attribute__((destructor)) static void tell_count(void) {
  const char* to = getenv("ALLOC_COUNT_TO");
  if (to == NULL) return;
  char text[32];
  const int length = snprintf(text, sizeof text, "%lu\n", allocations);
  const int fd = open(to, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  if (write(fd, text, (size_t)length) != length) perror(to);
  close(fd);
}
