/*
 * Checks a single station row apart from the page: its label texts, its clicks, its playing mark,
 * its handling of names and its favicon. The label tests call static functions and need no widget,
 * while the others build rows through the fixture's row helper and drive them with mouse clicks,
 * with playStation or with setFavorite. The favicon test serves a picture from a local peer and
 * waits until the row has painted it.
 */
#include "RadioFixture.h"

#include "LoopbackPeer.h"

#include "Views/Components/IconButton.h"
#include "Views/Components/Theme.h"
#include "Views/Online/RadioPlayArea.h"
#include "Views/Online/RadioStationRow.h"

#include <QBuffer>
#include <QSignalSpy>

using namespace sivaro;

namespace {

RadioStation format(const QString& codec, qint64 bitrate)
{
    RadioStation made;
    made.codec = codec;
    made.bitrate = bitrate;
    return made;
}

RadioStation place(const QString& country, const QString& code)
{
    RadioStation made;
    made.country = country;
    made.countryCode = code;
    return made;
}

class RadioStationRowTest : public RadioFixture {
protected:
    // Makes a row and keeps it in rows_ until the test is over. The reference stays good when more
    // rows are added, since a growing vector moves the pointers and not the rows they own.
    RadioStationRow& row(const RadioStation& shown, bool favorite = false)
    {
        rows_.push_back(std::make_unique<RadioStationRow>(*model_, shown, favorite, Streams::stationPath(shown)));
        rows_.back()->resize(480, RadioStationRow::kHeight);
        return *rows_.back();
    }

    // Belongs to the derived fixture, so the rows are destroyed before the members of the base
    // fixture, model_ among them.
    std::vector<std::unique_ptr<RadioStationRow>> rows_;
};

}  // namespace

TEST(RadioStationRowLabels, FormatLabelJoinsTheTrimmedCodecAndTheBitrate)
{
    // The dot stands only between two parts that are both there. " mp3 \n" with 128 is trimmed,
    // put in capitals and joined; a codec of blanks leaves "64 kbps" alone, and a bitrate of 0 or
    // -1 leaves the codec alone.
    const struct {
        RadioStation station;
        QString label;
    } cases[] = {
        {format(QStringLiteral(" mp3 \n"), 128), QStringLiteral("MP3 \u00B7 128 kbps")},
        {format(QString(), 0), QString()},
        {format(QStringLiteral("  "), 64), QStringLiteral("64 kbps")},
        {format(QStringLiteral("aac"), 0), QStringLiteral("AAC")},
        {format(QStringLiteral("ogg"), -1), QStringLiteral("OGG")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RadioStationRow::formatLabel(c.station), c.label) << c.station.codec.toStdString();
}

TEST(RadioStationRowLabels, CountryLineFallsBackToTheCodeAsGiven)
{
    // The country is trimmed and the code is not: " Vietnam " gives "Vietnam", but a country of
    // blanks counts as missing and " vn" comes back with its leading space.
    const struct {
        RadioStation station;
        QString line;
    } cases[] = {
        {place(QStringLiteral(" Vietnam "), QStringLiteral("VN")), QStringLiteral("Vietnam")},
        {place(QStringLiteral(" \t"), QStringLiteral(" vn")), QStringLiteral(" vn")},
        {place(QString(), QString()), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RadioStationRow::countryLine(c.station), c.line) << c.station.country.toStdString();
}

TEST_F(RadioStationRowTest, TheHeartTogglesAndTheRestOfTheRowPlays)
{
    RadioStationRow& shown = row(station(QStringLiteral("a")));
    QSignalSpy plays(&shown, &RadioStationRow::playRequested);
    QSignalSpy toggles(&shown, &RadioStationRow::toggleFavoriteRequested);
    QTest::mouseClick(shown.heart(), Qt::LeftButton);
    EXPECT_EQ(toggles.count(), 1);
    // A click on the heart must not reach the play area as well, or marking a favourite would also
    // start the station.
    EXPECT_EQ(plays.count(), 0);
    // The far left of the play area is the station's icon, the far right its badge: both play.
    RadioPlayArea* area = shown.playArea();
    // An empty rectangle still has a centre, so without this check the badge click could land
    // anywhere and prove nothing.
    ASSERT_FALSE(area->badgeRect().isEmpty());
    QTest::mouseClick(area, Qt::LeftButton, {}, area->iconRect().center().toPoint());
    QTest::mouseClick(area, Qt::LeftButton, {}, area->badgeRect().center().toPoint());
    EXPECT_EQ(plays.count(), 2);
    EXPECT_EQ(toggles.count(), 1);
}

TEST_F(RadioStationRowTest, TheMarkFollowsThePlayersCurrentStation)
{
    const RadioStation first = station(QStringLiteral("a"));
    const RadioStation second = station(QStringLiteral("b"));
    RadioStationRow& one = row(first);
    RadioStationRow& two = row(second);
    EXPECT_FALSE(one.isPlaying());
    playStation(first);
    EXPECT_TRUE(one.isPlaying());
    EXPECT_FALSE(two.isPlaying());
    EXPECT_EQ(one.playArea()->nameColour(), SC::accent());
    // Starting another station has to clear the first row's mark too, though neither row is
    // touched directly.
    playStation(second);
    EXPECT_FALSE(one.isPlaying());
    EXPECT_TRUE(two.isPlaying());
    EXPECT_EQ(one.playArea()->nameColour(), SC::text());
}

TEST_F(RadioStationRowTest, NamesShowAsTypedInTheTooltipAndTheAccessibleName)
{
    // The %1 shows whether the name is put in last: a later QString::arg on the finished text
    // would replace it.
    const QString name = QStringLiteral("<img src=x> %1 <b>");
    RadioStationRow& shown = row(station(QStringLiteral("a"), name));
    EXPECT_EQ(shown.heart()->accessibleName(), QStringLiteral("Add <img src=x> %1 <b> to Favourites"));
    EXPECT_EQ(shown.playArea()->accessibleName(), name);
    // The tooltip renders rich text, so the name reaches it escaped.
    EXPECT_FALSE(shown.heart()->toolTip().contains(QStringLiteral("<img")));
    EXPECT_TRUE(shown.heart()->toolTip().contains(QStringLiteral("&lt;img src=x&gt; %1 &lt;b&gt;")));

    // Set on the row itself, with no service between, so symbol, ink and accessible name must all
    // follow from this one call.
    shown.setFavorite(true);
    EXPECT_EQ(shown.heart()->symbol(), QStringLiteral("heart.fill"));
    EXPECT_EQ(shown.heart()->ink(), SC::accent());
    EXPECT_EQ(shown.heart()->accessibleName(), QStringLiteral("Remove <img src=x> %1 <b> from Favourites"));
}

TEST_F(RadioStationRowTest, TheStationsFaviconReplacesThePlaceholder)
{
    QImage red(64, 64, QImage::Format_RGB32);
    red.fill(QColor(220, 30, 30));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file name to take it from. Without the encoded
    // bytes the rest of the test would mean nothing.
    ASSERT_TRUE(red.save(&buffer, "PNG"));
    LoopbackPeer peer;
    PeerReply icon = PeerReply::withStatus(200, png);
    icon.headers.append(std::pair<QByteArray, QByteArray>("Content-Type", "image/png"));
    peer.route("GET", "/favicon.png", icon);

    RadioStation shown = station(QStringLiteral("a"));
    shown.faviconUrl = peer.url("/favicon.png");
    RadioStationRow& withIcon = row(shown);
    withIcon.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&withIcon));
    // Off the centre, where a hover would put the play symbol; a hover shade keeps it red.
    const QPoint inside = withIcon.playArea()->iconRect().topLeft().toPoint() + QPoint(8, 8);
    // Compares the channels by ratio, so darkening does no harm: 220, 30, 30 passes, and so does
    // half of it, 110, 15, 15. A grey fails, as its channels are equal.
    const auto reddish = [&] {
        const QColor drawn = withIcon.playArea()->grab().toImage().pixelColor(inside);
        return drawn.red() > 80 && drawn.red() > 3 * drawn.green() && drawn.red() > 3 * drawn.blue();
    };
    // The picture arrives through the event loop, so the row is grabbed again and again while
    // events run, for at most five seconds.
    EXPECT_TRUE(QTest::qWaitFor(reddish, 5000));
    // The many repaints above must not fetch the icon again.
    EXPECT_EQ(peer.requests().size(), 1);
}
