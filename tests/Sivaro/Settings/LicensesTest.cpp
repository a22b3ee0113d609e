/*
 * Checks the open source licences text against what the program uses, and the sheet that displays
 * it. The file test collects library names from the built program and its kit library, with
 * readelf for linked ones and a byte search for those opened at run time, and maps each to a
 * component entry; packages from package.json and the licence headings are matched against the
 * same text. The sheet tests cover size, closing by Return, and the message shown in place of an
 * unreadable file.
 */
#include "SettingsFixture.h"

#include "Views/Settings/LicensesSheet.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using sivaro::L;
using sivaro::LicensesSheet;
using sivaro::SettingsView;

namespace {

const QString kLicenses = QStringLiteral(SIVARO_SOURCE_DIR "/Sivaro/Resources/open_source_licenses.txt");

QString licensesText()
{
    QFile file(kLicenses);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

// The shared libraries a binary names itself (not those its libraries pull in).
QStringList neededLibraries(const QString& binary)
{
    // The dynamic section has lines such as "(NEEDED) Shared library: [libQt6Core.so.6]", from
    // which the part in brackets is kept.
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), binary});
    EXPECT_TRUE(readelf.waitForFinished(30000)) << qPrintable(binary);
    EXPECT_EQ(readelf.exitCode(), 0) << qPrintable(binary);
    QStringList names;
    static const QRegularExpression needed(QStringLiteral(R"(\(NEEDED\)\s+Shared library: \[([^\]]+)\])"));
    for (auto match = needed.globalMatch(QString::fromUtf8(readelf.readAllStandardOutput())); match.hasNext();)
        names << match.next().captured(1);
    return names;
}

// The libraries a binary opens by itself at run time, by the sonames written in it: the
// loader never sees them (FFmpeg is opened on first use), yet they ship with the program too.
QStringList openedLibraries(const QString& binary)
{
    QFile file(binary);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(binary);
    // Latin-1 turns each byte into exactly one character, so the binary can be searched as text
    // without a decoding error swallowing part of a name.
    const QString bytes = QString::fromLatin1(file.readAll());
    QStringList names;
    // At least one version number is required after .so: "libavcodec.so.61" is found, a bare
    // "libavcodec.so" is not.
    static const QRegularExpression soname(QStringLiteral(R"(lib[A-Za-z0-9_+.-]*\.so(\.[0-9]+)+)"));
    for (auto match = soname.globalMatch(bytes); match.hasNext();)
        names << match.next().captured(0);
    names.removeDuplicates();
    return names;
}

// Where the dynamic loader finds a library the program names.
QString resolvedPath(const QString& binary, const QString& library)
{
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {binary});
    EXPECT_TRUE(ldd.waitForFinished(30000));
    // The name is escaped because library names contain dots and may contain plus signs. It must
    // stand directly before the arrow; if no line does so, the result is empty, which the caller
    // checks for.
    const QRegularExpression line(QRegularExpression::escape(library) + QStringLiteral(R"( => (\S+))"));
    return line.match(QString::fromUtf8(ldd.readAllStandardOutput())).captured(1);
}

TEST(LicensesFile, EveryLibraryThatTheProgramLinksAndEveryDataPackageHasAnEntryWhoseLicenceTextIsPresent)
{
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer runtime is linked with --no-as-needed, which then keeps every library on the
    // command line, used or not (OpenGL's among them); the plain build checks what ships.
    GTEST_SKIP() << "a sanitizer build names libraries the program does not use";
#endif
    const QString text = licensesText();
    QStringList components;
    static const QRegularExpression componentLine(QStringLiteral("^Component: (.+)$"), QRegularExpression::MultilineOption);
    for (auto match = componentLine.globalMatch(text); match.hasNext();)
        components << match.next().captured(1);
    ASSERT_FALSE(components.isEmpty());
    // Entries are matched by their beginning, since a version or other words may follow the name.
    const auto hasEntry = [&](const QString& name) {
        return std::any_of(components.begin(), components.end(), [&](const QString& c) { return c.startsWith(name); });
    };

    // The C and C++ runtimes are the system's own.
    const QStringList runtime {"libc.so", "libm.so", "libstdc++.so", "libgcc_s.so", "ld-linux"};
    // The first matching prefix wins, and case matters: "libqt6keychain" does not begin with
    // "libQt6". The space after each component name makes it a whole word, so an entry for
    // QtKeychain cannot stand in for the one for Qt. For example, "libavcodec.so.61" matches
    // "libav" and so needs a component that begins with "FFmpeg ".
    const QList<std::pair<QString, QString>> owners {{"libQt6", "Qt "}, {"libQCoro6", "QCoro "}, {"libav", "FFmpeg "},
        {"libswresample", "FFmpeg "}, {"libtag.", "TagLib "}, {"libpipewire-", "PipeWire "}, {"libfftw3f", "FFTW "},
        {"libqt6keychain", "QtKeychain "}, {"libqrencode", "libqrencode "}};
    const QString program = QStringLiteral(SIVARO_BINARY_DIR "/Sivaro/sivaro");
    ASSERT_TRUE(QFile::exists(program));
    // The kit library is examined as well as the program, since readelf names only a binary's
    // direct dependencies and what the kit links would go unnoticed.
    const QString kit = resolvedPath(program, QStringLiteral("libSivaroKit.so"));
    ASSERT_FALSE(kit.isEmpty());
    for (const QString& binary : {program, kit}) {
        for (const QString& library : neededLibraries(binary) + openedLibraries(binary)) {
            if (library.startsWith(QLatin1String("libSivaroKit"))
                || std::any_of(runtime.begin(), runtime.end(), [&](const QString& r) { return library.startsWith(r); }))
                continue;
            const auto owner = std::find_if(owners.begin(), owners.end(), [&](const auto& o) { return library.startsWith(o.first); });
            // A library with no owner stops the test: adding a dependency means adding a row to
            // the table above as well as an entry to the file.
            ASSERT_NE(owner, owners.end()) << qPrintable(library) << " has no component in the licences file";
            EXPECT_TRUE(hasEntry(owner->second)) << qPrintable(library);
        }
    }

    QFile manifest(QStringLiteral(SIVARO_SOURCE_DIR "/package.json"));
    ASSERT_TRUE(manifest.open(QIODevice::ReadOnly));
    const QJsonObject packages = QJsonDocument::fromJson(manifest.readAll()).object()[QLatin1String("dependencies")].toObject();
    ASSERT_FALSE(packages.isEmpty());
    for (const QString& package : packages.keys())
        EXPECT_TRUE(text.contains(QStringLiteral("npm package ") + package)) << qPrintable(package);

    // Each licence named is written out once, whatever its "-only" or "-or-later".
    static const QRegularExpression licenseLine(QStringLiteral("^License: (.+)$"), QRegularExpression::MultilineOption);
    static const QRegularExpression identifier(QStringLiteral(R"([A-Za-z0-9.+-]+)"));
    // An expression is split into identifiers, and its operators are dropped. "MIT OR
    // GPL-2.0-or-later" gives MIT and GPL-2.0, so the headings "==== MIT ====" and "==== GPL-2.0
    // ====" must each occur once. A count of 0 means the text is absent, 2 that it is repeated.
    for (auto match = licenseLine.globalMatch(text); match.hasNext();) {
        const QString expression = match.next().captured(1);
        for (auto id = identifier.globalMatch(expression); id.hasNext();) {
            QString name = id.next().captured(0);
            if (name == QLatin1String("OR") || name == QLatin1String("AND") || name == QLatin1String("WITH"))
                continue;
            name.remove(QRegularExpression(QStringLiteral("-(only|or-later)$")));
            EXPECT_EQ(text.count(QStringLiteral("\n==== ") + name + QStringLiteral(" ====\n")), 1) << qPrintable(name);
        }
    }
}

TEST_F(SettingsFixture, LicencesSheetIsFixedInSizeShowsTheWholeFileAndReturnClosesIt)
{
    SettingsView& view = makeView();
    view.window()->resize(1400, 1000);
    click(group("aboutGroup")->findChild<QWidget*>(QStringLiteral("licenses")));
    LicensesSheet* sheet = view.licensesSheet();
    ASSERT_NE(sheet, nullptr);
    settle();
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->size(), LicensesSheet::kSize);
    // Equal minimum and maximum sizes are what keep the user from resizing the sheet.
    EXPECT_EQ(sheet->minimumSize(), sheet->maximumSize());
    auto* text = sheet->findChild<QPlainTextEdit*>(QStringLiteral("licenseText"));
    EXPECT_EQ(text->toPlainText(), licensesText());
    EXPECT_TRUE(text->isReadOnly());

    text->setFocus();
    // The key goes to the text field, which has the focus, so this also shows that the field does
    // not keep Return for itself.
    QTest::keyClick(text, Qt::Key_Return);
    settle();
    // The view must have let go of its sheet by now, so neither sheet nor text may be used past
    // this point.
    EXPECT_EQ(view.licensesSheet(), nullptr);
}

TEST(LicensesSheet, AMissingOrDamagedFileShowsThatTheTextIsUnavailable)
{
    QTemporaryDir scratch;
    // The file object closes when the lambda returns, so the bytes are on disk before a case is
    // read.
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(scratch.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    struct Case {
        QString path;
        QString shown;
    };
    // The second file holds Latin-1 bytes that are not valid UTF-8; its literal is split because
    // the e would otherwise be read as part of the hex escape. The third stops after two bytes of
    // a three-byte character. The last two paths are a file that does not exist and a directory,
    // which cannot be read as a file.
    const Case cases[] = {
        {write("good.txt", "Grüße · 日本語\n"), QStringLiteral("Grüße · 日本語\n")},
        {write("latin1.txt", "Gr\xfc\xdf" "e\n"), L("licenses_unavailable")},
        {write("cut.txt", "\xe6\x97"), L("licenses_unavailable")},
        {scratch.filePath(QStringLiteral("missing.txt")), L("licenses_unavailable")},
        {scratch.path(), L("licenses_unavailable")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LicensesSheet::licenseText(c.path), c.shown) << qPrintable(c.path);
}

}  // namespace
