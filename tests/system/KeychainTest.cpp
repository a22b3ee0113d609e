/*
 * Stores a password in the desktop's secret service, reads it back, deletes it and confirms that
 * it is gone. Each step is a job of its own that goes through one blocking helper.
 */
#include <QEventLoop>
#include <gtest/gtest.h>
#include <qt6keychain/keychain.h>

namespace {

constexpr auto kService = "org.sivaro.test.keychain";

// Runs a keychain job to its end and returns its error code.
QKeychain::Error run(QKeychain::Job& job)
{
    // The jobs live on the caller's stack and are still asked for their error and text after
    // finishing, so they must not delete themselves.
    job.setAutoDelete(false);
    // Without a secret service the job has to fail, not fall back to plain-text storage.
    job.setInsecureFallback(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    return job.error();
}

}  // namespace

TEST(SecretService, WritesReadsAndDeletesAPassword)
{
    const auto service = QString::fromLatin1(kService);
    const auto key = QStringLiteral("account-1");
    const auto secret = QStringLiteral("pässwörd with spaces & symbols");

    QKeychain::WritePasswordJob write(service);
    write.setKey(key);
    write.setTextData(secret);
    ASSERT_EQ(run(write), QKeychain::NoError) << qPrintable(write.errorString());

    QKeychain::ReadPasswordJob read(service);
    read.setKey(key);
    ASSERT_EQ(run(read), QKeychain::NoError) << qPrintable(read.errorString());
    EXPECT_EQ(read.textData(), secret);

    QKeychain::DeletePasswordJob remove(service);
    remove.setKey(key);
    ASSERT_EQ(run(remove), QKeychain::NoError) << qPrintable(remove.errorString());

    QKeychain::ReadPasswordJob readAgain(service);
    readAgain.setKey(key);
    // Only this code proves the deletion; a locked or absent service reports a different error.
    EXPECT_EQ(run(readAgain), QKeychain::EntryNotFound);
}
