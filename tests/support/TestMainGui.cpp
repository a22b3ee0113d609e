#include <QApplication>
#include <gtest/gtest.h>

// View tests run offscreen unless the caller chose a platform (Xvfb for screenshots).
int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Sivaro"));
    QApplication::setApplicationName(QStringLiteral("Sivaro"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
