#include <QCoreApplication>
#include <gtest/gtest.h>

// Tests of the framework run inside an event loop's application object, as the program does.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Sivaro"));
    QCoreApplication::setApplicationName(QStringLiteral("Sivaro"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
