#pragma once

#include <QString>
#include <QtGlobal>

namespace sivaro::test {

// The null sink of the private test session (scripts/session), which the system suites play
// into and record from.
inline QString testSinkName()
{
    const QString name = qEnvironmentVariable("SIVARO_TEST_SINK");
    return name.isEmpty() ? QStringLiteral("sivaro_test_sink") : name;
}

}  // namespace sivaro::test
