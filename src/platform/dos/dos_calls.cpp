#include "platform/dos/dos_calls.h"

namespace solvarin::dos {

Registers& dosCall(Registers& r) {
  asm volatile("int $0x21" : "+a"(r.ax), "+b"(r.bx), "+c"(r.cx), "+d"(r.dx), "=@ccc"(r.carry) : : "memory");
  return r;
}

// Some BIOSes lose BP, SI, DI or DS in their scrolling, so all are kept.
Registers& videoCall(Registers& r) {
  asm volatile("pushw %%ds\n\tpushl %%ebp\n\tint $0x10\n\tpopl %%ebp\n\tpopw %%ds"
               : "+a"(r.ax), "+b"(r.bx), "+c"(r.cx), "+d"(r.dx)
               :
               : "esi", "edi", "memory", "cc");
  return r;
}

}  // namespace solvarin::dos
