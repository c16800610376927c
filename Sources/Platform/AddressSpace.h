#pragma once

#include <QtGlobal>

// The room the system's limit on the process's address space (a soft or hard
// cap, such as `ulimit -v` or `prlimit --as` sets) leaves.
namespace AddressSpace {

// Bytes that may still be allocated: what may still be mapped and what the
// allocator holds free; -1 when there is no limit, or the system does not say.
qint64 room();

}
