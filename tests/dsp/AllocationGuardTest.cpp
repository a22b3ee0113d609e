/*
 * Checks that an allocation guard counts `new` and `malloc` on the thread that created it and
 * ignores another thread's allocations made during its lifetime.
 */
#include "AllocationGuard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

using sivaro::test::AllocationGuard;

namespace {

// Publishing the pointer keeps the compiler from eliding the allocation.
std::atomic<void*> escaped{nullptr};

void allocateOnce()
{
    escaped.store(new int[16]);
    delete[] static_cast<int*>(escaped.exchange(nullptr));
}

}  // namespace

TEST(AllocationGuard, CountsAllocationsOnTheArmedThreadAndNoneFromAnUnarmedOne)
{
    if (!AllocationGuard::available())
        GTEST_SKIP() << "the sanitizer runtime owns the allocator";

    // Stage 1 lets the thread allocate once the guard exists, and stage 2 reports that it has
    // finished. The thread is created before the guard, since starting one may itself allocate.
    std::atomic<int> stage{0};
    std::thread unarmed([&] {
        while (stage.load() != 1) {
        }
        for (int i = 0; i < 100; ++i)
            allocateOnce();
        stage.store(2);
    });

    {
        AllocationGuard guard;
        stage.store(1);
        while (stage.load() != 2) {
        }
        EXPECT_EQ(guard.allocations(), 0);

        allocateOnce();
        EXPECT_EQ(guard.allocations(), 1);

        escaped.store(std::malloc(32));
        std::free(escaped.exchange(nullptr));
        EXPECT_EQ(guard.allocations(), 2);
    }
    unarmed.join();
}
