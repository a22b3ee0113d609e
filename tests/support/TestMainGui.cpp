#include <QApplication>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#endif

// View tests run offscreen unless the caller chose a platform (Xvfb for screenshots).
int main(int argc, char* argv[])
{
#if defined(__SANITIZE_ADDRESS__)
    // Qt unloads its image plugins at exit, and libjpeg with the JPEG one. The leak checker runs
    // after that, still reads the thread-local block libjpeg had, and crashes there ("Tracer
    // caught signal 11") instead of reporting. Kept loaded, the block stays where it was.
    dlopen("libjpeg.so.62", RTLD_NOW | RTLD_NODELETE);
#endif
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Sivaro"));
    QApplication::setApplicationName(QStringLiteral("Sivaro"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
