/* Times whole runs of programs for bench/run-bench, each run a fork, exec and wait
 * with its standard streams on /dev/null, timed by the monotonic clock.
 *
 *   runner rounds ROUNDS RUNS DIR PROGRAM [DIR PROGRAM...]
 *     ROUNDS rounds; in each, RUNS runs of every program, interleaved: one run of
 *     each in turn, the first of them another each time, so that all of them meet
 *     the machine as it is at that moment. Prints a line a round: the median
 *     seconds of each program's runs in that round, in the order given.
 *   runner concurrent WORKERS RUNS DIR PROGRAM
 *     WORKERS processes at once, each running PROGRAM RUNS times one after the
 *     other in DIR. Prints the runs a second over the whole, then the median and
 *     the 99th percentile of one run's seconds.
 *
 * Each program runs in its DIR, with no arguments. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

/* The seconds one run of PROGRAM in DIR takes; exits when it cannot be started. */
static double timedRun(const char* dir, const char* program) {
  double start = now();
  pid_t child = fork();
  if (child < 0) {
    perror("fork");
    exit(2);
  }
  if (child == 0) {
    int null = open("/dev/null", O_RDWR);
    if (null < 0 || chdir(dir) != 0) _exit(127);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    execl(program, program, (char*)NULL);
    _exit(127);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
  }
  double seconds = now() - start;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
    fprintf(stderr, "runner: cannot run %s in %s\n", program, dir);
    exit(2);
  }
  return seconds;
}

static int byValue(const void* a, const void* b) {
  double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}

/* The value at fraction Q of N sorted values (0.5 the median). */
static double quantile(double* values, size_t n, double q) {
  qsort(values, n, sizeof *values, byValue);
  size_t at = (size_t)(q * (double)(n - 1) + 0.5);
  return values[at];
}

static int rounds(int argc, char** argv) {
  int count = atoi(argv[2]), runs = atoi(argv[3]);
  int programs = (argc - 4) / 2;
  if (count < 1 || runs < 1 || programs < 1 || (argc - 4) % 2 != 0) return 2;
  double* times = malloc(sizeof(double) * (size_t)programs * (size_t)runs);
  for (int round = 0; round < count; ++round) {
    for (int run = 0; run < runs; ++run) {
      for (int i = 0; i < programs; ++i) {
        int p = (run + round + i) % programs;
        times[p * runs + run] = timedRun(argv[4 + 2 * p], argv[5 + 2 * p]);
      }
    }
    for (int p = 0; p < programs; ++p) printf("%s%.9f", p ? " " : "", quantile(times + p * runs, (size_t)runs, 0.5));
    printf("\n");
    fflush(stdout);
  }
  free(times);
  return 0;
}

static int concurrent(int argc, char** argv) {
  if (argc != 6) return 2;
  int workers = atoi(argv[2]), runs = atoi(argv[3]);
  if (workers < 1 || runs < 1) return 2;
  size_t n = (size_t)workers * (size_t)runs;
  /* Shared with the workers, each writing its own part. */
  double* times = mmap(NULL, sizeof(double) * n, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (times == MAP_FAILED) return 2;
  double start = now();
  for (int w = 0; w < workers; ++w) {
    pid_t worker = fork();
    if (worker < 0) {
      perror("fork");
      return 2;
    }
    if (worker == 0) {
      for (int run = 0; run < runs; ++run) times[w * runs + run] = timedRun(argv[4], argv[5]);
      _exit(0);
    }
  }
  while (wait(NULL) > 0) {
  }
  double elapsed = now() - start;
  printf("%.1f %.9f %.9f\n", (double)n / elapsed, quantile(times, n, 0.5), quantile(times, n, 0.99));
  return 0;
}

int main(int argc, char** argv) {
  int status = 2;
  if (argc >= 6 && strcmp(argv[1], "rounds") == 0) status = rounds(argc, argv);
  if (argc >= 6 && strcmp(argv[1], "concurrent") == 0) status = concurrent(argc, argv);
  if (status == 2) {
    fprintf(stderr,
            "usage: runner rounds ROUNDS RUNS DIR PROGRAM [DIR PROGRAM...]\n"
            "       runner concurrent WORKERS RUNS DIR PROGRAM\n");
  }
  return status;
}
