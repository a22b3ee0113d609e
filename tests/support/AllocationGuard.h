#pragma once

#include <cstdint>

namespace sivaro::test {

// Counts heap allocations made on the thread that holds it, so that a test can prove a
// render path allocates nothing. The program's malloc family is replaced by counting
// forwarders; threads that never arm a guard pay one thread-local read per call.
//
//     AllocationGuard guard;          // on the audio thread
//     renderer.render(...);
//     EXPECT_EQ(guard.allocations(), 0);
class AllocationGuard {
public:
    AllocationGuard();
    ~AllocationGuard();
    AllocationGuard(const AllocationGuard&) = delete;
    AllocationGuard& operator=(const AllocationGuard&) = delete;

    // Allocations on this thread since the guard was armed.
    int64_t allocations() const;

    // False in sanitizer builds, whose runtimes own the allocator: tests skip then.
    static bool available();

private:
    int64_t m_start;
};

}  // namespace sivaro::test
