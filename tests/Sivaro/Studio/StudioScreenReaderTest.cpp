#include "QtPrinters.h"
#include "StudioModel.h"

#include "Views/Components/MotionPreference.h"
#include "Views/Spatial/OrbitRadarCard.h"
#include "Views/Spatial/SpatialStudioView.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

using sivaro::AudioSettings;

namespace {

// Set in the copy of this suite that plays the application for the screen reader.
constexpr char kAppRole[] = "SIVARO_SCREEN_READER_APP";

// The application's side: the orbit page on a real X display with Qt's AT-SPI bridge on. It
// reports each azimuth the model takes, until the test ends it.
void runOrbitPage()
{
    StudioModel studio;
    AudioSettings settings = studio.settings();
    settings.mode = sivaro::SpatialMode::orbit8D;
    settings.orbit.rpm = 0;
    settings.orbit.azimuthDeg = 355;
    studio.model().setSettings(settings);
    QObject::connect(&studio.model(), &sivaro::AppModel::settingsChanged, [&studio] {
        std::printf("azimuth %g\n", studio.settings().orbit.azimuthDeg);
        std::fflush(stdout);
    });
    MotionPreference motion;
    motion.setOverride(false);
    SpatialStudioView page(studio.model(), motion);
    page.resize(963, 760);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    std::printf("ready\n");
    std::fflush(stdout);
    QTest::qWait(60000);
}

// Reads the process's output until a line starting with `prefix` arrives; its rest, or nothing.
std::optional<QString> awaitLine(QProcess& process, const QString& prefix, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        while (process.canReadLine()) {
            const QString line = QString::fromUtf8(process.readLine()).trimmed();
            if (line.startsWith(prefix))
                return line.mid(prefix.size()).trimmed();
        }
        if (process.state() == QProcess::NotRunning && !process.canReadLine())
            return std::nullopt;
        process.waitForReadyRead(200);
    }
    return std::nullopt;
}

// Started by the test and ended by it when it is done.
struct Child {
    QProcess process;
    ~Child()
    {
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            if (!process.waitForFinished(3000))
                process.kill();
            process.waitForFinished(3000);
        }
    }
};

TEST(StudioScreenReader, FindsTheRadarByNameReadsItsAngleAndStepsItByTenDegrees)
{
    if (qEnvironmentVariableIsSet(kAppRole))
        return runOrbitPage();
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        GTEST_SKIP() << "needs a session bus: run it through scripts/session";

    // A display of its own, with the accessibility bus beside the session bus.
    Child xvfb;
    xvfb.process.start(QStringLiteral("Xvfb"),
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
            QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x800x24")});
    const std::optional<QString> display = awaitLine(xvfb.process, QString(), 15000);
    ASSERT_TRUE(display && !display->isEmpty()) << "Xvfb did not start";
    Child bus;
    bus.process.start(QStringLiteral("/usr/libexec/at-spi-bus-launcher"), {QStringLiteral("--launch-immediately")});
    ASSERT_TRUE(bus.process.waitForStarted(5000));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + *display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    environment.remove(QStringLiteral("QT_SCALE_FACTOR"));
    // The X keyboard library copies reply strings that are not NUL-terminated with strndup, which
    // is sound but which the address sanitizer's strict string checks refuse.
    if (environment.contains(QStringLiteral("ASAN_OPTIONS"))) {
        QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
        sanitizer.remove(QRegularExpression(QStringLiteral(":?strict_string_checks=[01]")));
        environment.insert(QStringLiteral("ASAN_OPTIONS"), sanitizer);
    }
    Child app;
    environment.insert(QString::fromLatin1(kAppRole), QStringLiteral("1"));
    app.process.setProcessEnvironment(environment);
    app.process.start(QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=StudioScreenReader.FindsTheRadarByNameReadsItsAngleAndStepsItByTenDegrees")});
    ASSERT_TRUE(awaitLine(app.process, QStringLiteral("ready"), 30000)) << "the page did not come up";

    Child reader;
    environment.remove(QString::fromLatin1(kAppRole));
    reader.process.setProcessEnvironment(environment);
    reader.process.start(QStringLiteral("/usr/bin/python3"),
        {QStringLiteral(SIVARO_SOURCE_DIR "/tests/Sivaro/Studio/screen_reader_probe.py"), QStringLiteral("8D Orbit")});
    EXPECT_EQ(awaitLine(reader.process, QStringLiteral("value"), 40000), std::optional<QString>(QStringLiteral("355")));
    EXPECT_EQ(awaitLine(reader.process, QStringLiteral("stepped"), 40000), std::optional<QString>(QStringLiteral("5")));
    EXPECT_EQ(awaitLine(app.process, QStringLiteral("azimuth"), 10000), std::optional<QString>(QStringLiteral("5")));
    reader.process.waitForFinished(10000);
    EXPECT_EQ(reader.process.exitCode(), 0) << reader.process.readAllStandardError().toStdString();
}

} // namespace
