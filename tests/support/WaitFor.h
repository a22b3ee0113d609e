#pragma once

#include <QElapsedTimer>
#include <QTest>

#include <functional>

namespace sivaro::test {

// Turns the event loop in 2 ms steps until the condition holds or the limit passes; the short
// step keeps timing tests of the decoder and player close to what they measure.
inline bool waitFor(const std::function<bool()>& condition, int limitMs = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > limitMs)
            return false;
        QTest::qWait(2);
    }
    return true;
}

}  // namespace sivaro::test
