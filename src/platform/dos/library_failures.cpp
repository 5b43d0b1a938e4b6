// The C++ library's failure paths and the registration of static destructors,
// for DOS, where no C++ runtime runs. Unlike the rest of the runtime they are
// compiled with the program: the library's calls of them are seen whole, so that
// the messages it passes, which nothing shows, and destructors registered to no
// effect leave the program with the calls.

#include <bits/functexcept.h>

#include <cstdint>

#include "base/run_error.h"

namespace {

[[noreturn]] void fail(std::int16_t code) { solvarin::raiseRunError(solvarin::RunError{code, 0}); }

}  // namespace

// A length past what memory holds is out of memory; the rest cannot happen in a
// correct run and end it as any other failure.
namespace std {

void __throw_bad_alloc() { fail(solvarin::code::outOfMemory); }
void __throw_bad_array_new_length() { fail(solvarin::code::outOfMemory); }
void __throw_length_error(const char*) { fail(solvarin::code::outOfMemory); }
void __throw_logic_error(const char*) { fail(solvarin::code::otherFailure); }
void __throw_invalid_argument(const char*) { fail(solvarin::code::otherFailure); }
void __throw_out_of_range(const char*) { fail(solvarin::code::otherFailure); }
void __throw_out_of_range_fmt(const char*, ...) { fail(solvarin::code::otherFailure); }

}  // namespace std

extern "C" {

[[noreturn]] void abort() { fail(solvarin::code::otherFailure); }
[[noreturn]] void __cxa_pure_virtual() { fail(solvarin::code::otherFailure); }

// Objects in static storage are never destroyed: the process ends with the run.
void* __dso_handle = nullptr;
int __cxa_atexit(void (*)(void*), void*, void*) { return 0; }

}  // extern "C"
