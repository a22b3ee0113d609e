/*
 * Checks the payment text built by VietQR against fixed vectors and its length limits, then draws
 * such texts as QR codes and reads them back. The vectors feed both halves, and the scan uses
 * zbarimg as an independent reader.
 */
#include "Online/QrCode.h"
#include "Online/VietQR.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sivaro;

namespace {

// The first three fields are the input as UTF-8, and payload is the complete expected text,
// checksum included.
struct Vector {
    const char* bin;
    const char* account;
    const char* note;
    const char* payload;
};

// Lengths count UTF-8 bytes, not characters. "Ung ho Sivaro" has 13 bytes, giving 0813 inside a
// field of 17. "Ủng hộ Sivaro" also has 13 characters, but two of them take three bytes each, so
// it gives 0817 inside a field of 21.
const Vector kVectors[] = {
    {"123456", "000111222", "",
     "00020101021138530010A0000007270123000612345601090001112220208QRIBFTTA53037045802VN620408006304B53A"},
    {"123456", "000111222", "Ung ho Sivaro",
     "00020101021138530010A0000007270123000612345601090001112220208QRIBFTTA53037045802VN62170813Ung ho Sivaro6304359A"},
    {"970436", "0011000123456", "Ủng hộ Sivaro",
     "00020101021138570010A00000072701270006970436011300110001234560208QRIBFTTA53037045802VN62210817Ủng hộ Sivaro63043783"},
    {"970436", "0011000123456", "Ung ho Sivaro 17",
     "00020101021138570010A00000072701270006970436011300110001234560208QRIBFTTA53037045802VN62200816Ung ho Sivaro 1763040E69"},
};

std::optional<QString> payloadOf(const Vector& v, const QString& name = QStringLiteral("SIVARO"))
{
    return VietQR::payload(QString::fromUtf8(v.bin), QString::fromUtf8(v.account), name, QString::fromUtf8(v.note));
}

}  // namespace

TEST(VietQR, PayloadsMatchTheReferenceVectors)
{
    // The usual check value of this CRC-16 variant for the digits 1 to 9.
    EXPECT_EQ(VietQR::checksum("123456789"), 0x29B1);
    for (const Vector& v : kVectors)
        EXPECT_EQ(payloadOf(v), QString::fromUtf8(v.payload)) << v.note;
    // An empty note still writes its field, with length 00.
    EXPECT_TRUE(payloadOf(kVectors[0])->contains(u"62040800"));
    // The name has no influence on the payload.
    EXPECT_EQ(payloadOf(kVectors[1], QStringLiteral("Another Name")), payloadOf(kVectors[1]));
}

TEST(VietQR, AValueThatNeedsAThreeDigitLengthGivesNoPayload)
{
    const QString bin = QStringLiteral("970436");
    // Field 62 wraps the note in "08" + length, so 95 bytes is the longest note that fits.
    EXPECT_TRUE(VietQR::payload(bin, QStringLiteral("1"), {}, QString(95, u'n')));
    // 96 bytes plus 4 make 100, which no longer fits two digits.
    EXPECT_FALSE(VietQR::payload(bin, QStringLiteral("1"), {}, QString(96, u'n')));
    EXPECT_FALSE(VietQR::payload(bin, QString(100, u'1'), {}, QStringLiteral("Ung ho Sivaro")));
    EXPECT_FALSE(VietQR::payload(QString(100, u'9'), QStringLiteral("1"), {}, {}));
}

TEST(QrCode, ModulesAreWholeDevicePixelsAndFitTheGivenSide)
{
    const auto code = QrCode::encode(QString::fromUtf8(kVectors[2].payload));
    ASSERT_TRUE(code);
    const int withQuietZone = code->modules() + 2 * QrCode::quietZoneModules;
    for (const double ratio : {1.0, 1.5, 2.0}) {
        // The scale must be the largest whole number that fits. For example, 61 modules on 300
        // device pixels get 4, since 244 fits and 305 does not.
        const int scale = code->pixelsPerModule(200, ratio);
        EXPECT_LE(withQuietZone * scale, 200 * ratio);
        EXPECT_GT(withQuietZone * (scale + 1), 200 * ratio);
    }
    // Even the smallest code is wider than 10 pixels, yet the scale stays at 1 and never drops to
    // 0.
    EXPECT_EQ(code->pixelsPerModule(10, 1), 1);
    const QrCode::Raster raster = code->rasterise(3);
    EXPECT_EQ(raster.side, withQuietZone * 3);
    // The quiet zone is white; the finder pattern's corner module is dark.
    EXPECT_EQ(static_cast<quint8>(raster.pixels[0]), 255);
    // Four quiet modules of 3 pixels each put the first dark pixel at row 12, column 12.
    EXPECT_EQ(static_cast<quint8>(raster.pixels[(4 * 3) * raster.side + 4 * 3]), 0);
}

TEST(QrCode, RenderedPayloadsScanBackExactly)
{
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbarimg.isEmpty())
        GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
    QTemporaryDir folder;
    QList<std::pair<QString, const char*>> texts;
    for (const Vector& v : kVectors)
        texts.append({QString::fromUtf8(v.payload), v.note});
    // The whole text is encoded, also past a U+0000.
    texts.append({QStringLiteral("before") + QChar(0) + QStringLiteral("after"), "with U+0000"});
    for (const auto& [payload, note] : texts) {
        const auto code = QrCode::encode(payload);
        ASSERT_TRUE(code);
        const QrCode::Raster raster = code->rasterise(code->pixelsPerModule(240, 1));
        const QString path = folder.filePath(QStringLiteral("code.pgm"));
        QFile image(path);
        ASSERT_TRUE(image.open(QIODevice::WriteOnly));
        // A binary PGM header: width, height and the maximum value, followed by one byte per
        // pixel, just as the raster holds them.
        image.write("P5\n" + QByteArray::number(raster.side) + ' ' + QByteArray::number(raster.side) + "\n255\n");
        image.write(raster.pixels);
        // Closing flushes the image before another process reads it.
        image.close();

        QProcess scan;
        scan.start(zbarimg, {QStringLiteral("--raw"), QStringLiteral("-q"), path});
        ASSERT_TRUE(scan.waitForFinished(20'000));
        // zbarimg reports a missing system bus on stderr; only stdout carries the payload.
        QByteArray scanned = scan.readAllStandardOutput();
        // zbarimg ends its output with a newline that isn't part of the code, so just one is cut.
        if (scanned.endsWith('\n'))
            scanned.chop(1);
        // Byte arrays compare by their full length, so the text after U+0000 counts too.
        EXPECT_EQ(scanned, payload.toUtf8()) << note;
    }
}
