#include "AllocationGuard.h"

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SIVARO_ALLOCATION_HOOKS 0
#else
#define SIVARO_ALLOCATION_HOOKS 1
#endif

namespace {

// Static TLS of the executable: reading it never allocates, which a hook inside malloc needs.
[[gnu::tls_model("initial-exec")]] thread_local int armedDepth = 0;
[[gnu::tls_model("initial-exec")]] thread_local int64_t allocationCount = 0;

inline void noteAllocation()
{
    if (armedDepth > 0)
        ++allocationCount;
}

}  // namespace

#if SIVARO_ALLOCATION_HOOKS
// glibc's own entry points; interposing the public names catches every allocation of the
// process, operator new and the shared libraries' included.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);

void* malloc(size_t size)
{
    noteAllocation();
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size)
{
    noteAllocation();
    return __libc_calloc(count, size);
}

void* realloc(void* pointer, size_t size)
{
    noteAllocation();
    return __libc_realloc(pointer, size);
}

void* memalign(size_t alignment, size_t size)
{
    noteAllocation();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size)
{
    noteAllocation();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size)
{
    noteAllocation();
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0)
        return 22;  // EINVAL
    void* pointer = __libc_memalign(alignment, size);
    if (!pointer)
        return 12;  // ENOMEM
    *out = pointer;
    return 0;
}
}
#endif

namespace sivaro::test {

AllocationGuard::AllocationGuard()
    : m_start(allocationCount)
{
    ++armedDepth;
}

AllocationGuard::~AllocationGuard()
{
    --armedDepth;
}

int64_t AllocationGuard::allocations() const
{
    return allocationCount - m_start;
}

bool AllocationGuard::available()
{
    return SIVARO_ALLOCATION_HOOKS != 0;
}

}  // namespace sivaro::test
