/*
 * Runs the now-playing view on a real application model and player, and checks its animation,
 * texts, layout and pixels. A timer pulls sound from an output without a device; that drives
 * playback and in turn the spectrum's levels. The ring takes its time from now_, which moves only
 * when a test sets it, so its angles are exact while the bars run in real time. Tests usually
 * build the view, play a generated song, wait for a loud level and then look at the widgets or a
 * grabbed image.
 */
#include "Views/Player/NowPlayingView.h"
#include "Views/Player/OrbitArtwork.h"
#include "Views/Player/SpectrumView.h"

#include "App/AppModel.h"
#include "Audio/PlayerPlayback.h"
#include "Data/L10n.h"
#include "Online/OnlineFiles.h"
#include "Platform/OfflineOutput.h"
#include "Views/Components/IconButton.h"
#include "Views/Components/MotionPreference.h"
#include "Views/Components/SChip.h"
#include "Views/SectionPages.h"

#include "../App/FixedRoute.h"
#include "../Components/ThemedApp.h"
#include "AudioFixtures.h"
#include "ScratchUserFolders.h"

#include <QDir>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using sivaro::AppModel;
using sivaro::L;
using sivaro::SpatialMode;

namespace {

// At 48 kHz this is 10 ms of sound, the same as the timer's interval, so playback advances at
// about normal speed.
constexpr int kPullFrames = 480;

QString artefact(const QString& name)
{
    const QString folder = QStringLiteral(SIVARO_BINARY_DIR "/artefacts");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

// The view on the application model and the framework's player, playing a generated track into
// an output without a device, which the test pulls as a sound card would.
class NowPlayingViewTest : public ::testing::Test {
protected:
    NowPlayingViewTest()
    {
        useTheme();
        // Fixes the answer, so a desktop with animations switched off cannot stop the ring in
        // these tests.
        motion_.setOverride(false);
        AppModel::Wiring wiring;
        wiring.makePlayer = [this] {
            auto output = std::make_unique<sivaro::OfflineOutput>();
            // The raw pointers are taken before ownership moves on into the playback and the
            // model. They are valid only as long as the model keeps its player.
            output_ = output.get();
            auto playback = std::make_unique<sivaro::PlayerPlayback>(std::make_unique<FixedRoute>(), std::move(output));
            playback_ = playback.get();
            return playback;
        };
        wiring.quitOnSignals = false;
        model_ = std::make_unique<AppModel>(std::move(wiring));
        // The slot uses output_, so the timer starts only after the model is built. Timeouts need
        // the event loop: no sound is pulled until a test waits.
        QObject::connect(&pump_, &QTimer::timeout, [this] { output_->pull(left_.data(), right_.data(), kPullFrames); });
        pump_.start(10);
    }

    std::unique_ptr<NowPlayingView> makeView(QSize size)
    {
        // The clock reads now_ through the fixture at each call, so the view must not outlive the
        // fixture.
        auto view = std::make_unique<NowPlayingView>(*model_, motion_, [this] { return now_; });
        view->resize(size);
        view->show();
        return view;
    }

    QString makeSong()
    {
        AudioFixtures::Options options;
        options.sampleRate = 48000;
        // 20 seconds of sound, longer than the ten-second waits for a loud level.
        options.frames = 20 * 48000;
        options.title = QStringLiteral("Orbiting Sine");
        options.artist = QStringLiteral("Test Tones");
        options.album = QStringLiteral("Generated");
        const QString path = home_.root() + QStringLiteral("/song.wav");
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(AudioFixtures::makeAudio(path, options));
        return path;
    }

    void playSong()
    {
        model_->open({QUrl::fromLocalFile(makeSong())});
        // Opening is asynchronous, hence the wait. A failed ASSERT leaves only this helper, and
        // the calling test carries on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return playback_->isPlaying(); }, 20000));
    }

    // Mode and switch are set in one edit. They are separate settings, so a mode can stay chosen
    // while the effect is off.
    void setMode(SpatialMode mode, bool enabled = true)
    {
        model_->editSettings([&](sivaro::AudioSettings& settings) {
            settings.mode = mode;
            settings.spatialEnabled = enabled;
        });
    }

    static float loudest(const SpectrumView& spectrum)
    {
        // Needs at least one level: the maximum of an empty range is its end, which must not be
        // dereferenced.
        return *std::max_element(spectrum.levels().begin(), spectrum.levels().end());
    }

    // Declared before the model, so the scratch folders exist before it is built and outlast it.
    ScratchUserFolders home_;
    MotionPreference motion_;
    double now_ = 0;
    sivaro::OfflineOutput* output_ = nullptr;
    sivaro::PlayerPlayback* playback_ = nullptr;
    std::unique_ptr<AppModel> model_;
    std::array<float, kPullFrames> left_ {};
    std::array<float, kPullFrames> right_ {};
    // Declared last and so destroyed first: no pull can reach the output or the buffers once they
    // are gone.
    QTimer pump_;
};

TEST_F(NowPlayingViewTest, SpectrumFollowsTheRenderersTapAndFallsToRestWhenPlaybackPauses)
{
    auto view = makeView({1000, 640});
    auto* spectrum = view->findChild<SpectrumView*>();
    auto* orbit = view->findChild<OrbitArtwork*>();
    EXPECT_FALSE(spectrum->ticking());
    playSong();
    ASSERT_TRUE(QTest::qWaitFor([&] { return loudest(*spectrum) > 0.5f; }, 10000));
    EXPECT_TRUE(spectrum->ticking());
    EXPECT_TRUE(orbit->ticking());
    // The generated track is a 440 Hz sine: its band leads.
    const auto& levels = spectrum->levels();
    const auto top = int(std::max_element(levels.begin(), levels.end()) - levels.begin());
    // Turns the index of the loudest bar back into its frequency range, which must hold 440 Hz,
    // the upper limit excluded.
    const sivaro::SpectrumAnalyzer::Band band = sivaro::SpectrumAnalyzer::band(top, 16, 48000);
    EXPECT_LE(band.low, 440.0);
    EXPECT_GT(band.high, 440.0);

    // Set before the pause, because the ring freezes at the time it then reads: 3.5 of 14 seconds
    // is a quarter turn, 90 degrees.
    now_ = 3.5;
    model_->player().pause();
    EXPECT_FALSE(orbit->ticking());
    EXPECT_TRUE(spectrum->ticking()) << "the bars fall back instead of jumping to rest";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !spectrum->ticking(); }, 2000));
    // levels refers to the spectrum's own values, so it now shows them after the fall and not as
    // they were during playback.
    for (int i = 0; i < SpectrumView::kBands; ++i)
        EXPECT_EQ(SpectrumView::bar(i, spectrum->size(), levels[std::size_t(i)]).height(), SpectrumView::kMinBarHeight);
    // Had the ring kept turning, 20 seconds would have put it well past 90 degrees.
    now_ = 20;
    EXPECT_NEAR(orbit->angle(), 90.0, 1e-9) << "a pause freezes the ring";
}

TEST_F(NowPlayingViewTest, NothingTicksWhileTheViewIsHidden)
{
    auto view = makeView({1000, 640});
    auto* spectrum = view->findChild<SpectrumView*>();
    auto* orbit = view->findChild<OrbitArtwork*>();
    playSong();
    ASSERT_TRUE(QTest::qWaitFor([&] { return loudest(*spectrum) > 0.5f; }, 10000));
    view->hide();
    EXPECT_FALSE(spectrum->ticking());
    EXPECT_FALSE(orbit->ticking());
    // A copy, since levels() hands out the live values. The pump keeps pulling during the wait
    // below, so a spectrum still at work would change them.
    const std::vector<float> before = spectrum->levels();
    QTest::qWait(200);
    EXPECT_EQ(spectrum->levels(), before);
    view->show();
    EXPECT_TRUE(spectrum->ticking());
    EXPECT_TRUE(orbit->ticking());
}

TEST_F(NowPlayingViewTest, AFreshViewWhilePausedShowsStillRestingBarsAndPlaceholders)
{
    auto view = makeView({400, 400});
    auto* spectrum = view->findChild<SpectrumView*>();
    // Leaves time for a stray tick to show itself before stillness is checked.
    QTest::qWait(100);
    EXPECT_FALSE(spectrum->ticking());
    EXPECT_FALSE(view->findChild<OrbitArtwork*>()->ticking());
    EXPECT_EQ(view->findChild<OrbitArtwork*>()->width(), 150);
    for (float level : spectrum->levels())
        EXPECT_EQ(level, 0.0f);
    QStringList texts;
    for (const QLabel* label : view->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(L("player_no_track_playing")));
    EXPECT_TRUE(texts.contains(L("player_select_a_song_from_your_library")));
}

TEST_F(NowPlayingViewTest, WithTheEffectSwitchedOffTheHeaderSaysOffButTheChipKeepsTheMode)
{
    setMode(SpatialMode::virtual71, false);
    auto view = makeView({1000, 640});
    QStringList texts;
    for (const QLabel* label : view->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(L("spatial_mode_off")));
    EXPECT_FALSE(texts.contains(sivaro::label(SpatialMode::virtual71)));
    const QList<SChip*> chips = view->findChildren<SChip*>();
    ASSERT_EQ(chips.size(), 2);
    // The chips come in the order they were added: the first names the mode, the second leads to
    // the equalizer section and closes this view.
    EXPECT_EQ(chips[0]->text(), sivaro::label(SpatialMode::virtual71));
    chips[1]->click();
    EXPECT_EQ(model_->section(), sivaro::AppSection::equalizer);
    EXPECT_FALSE(model_->showNowPlaying());
}

TEST_F(NowPlayingViewTest, ReduceMotionHoldsTheRingStillWhilePlaying)
{
    auto view = makeView({1000, 640});
    auto* orbit = view->findChild<OrbitArtwork*>();
    playSong();
    // Asserted first, so that the stillness below can only come from the override.
    ASSERT_TRUE(orbit->ticking());
    motion_.setOverride(true);
    EXPECT_FALSE(orbit->turning());
    EXPECT_FALSE(orbit->ticking());
}

TEST_F(NowPlayingViewTest, TheContentColumnShowsTheViewOverAnySectionAndItsCollapseButtonClosesIt)
{
    model_->setShowNowPlaying(true);
    QWidget column;
    QWidget* content = SectionPages::content(*model_, ShownContent::of(*model_), &column);
    ASSERT_NE(qobject_cast<NowPlayingView*>(content), nullptr);
    // Relies on the collapse button being the first icon button found in the view.
    content->findChildren<IconButton*>().first()->click();
    EXPECT_FALSE(model_->showNowPlaying());
}

// One run of the screenshot test: the mode to set and the file name of its picture in the
// artefacts folder.
struct ModeShot {
    SpatialMode mode;
    const char* file;
};

class NowPlayingScreenshot : public NowPlayingViewTest, public ::testing::WithParamInterface<ModeShot> { };

TEST_P(NowPlayingScreenshot, ShowsTheRingTheBarsAndEveryTextWhole)
{
    setMode(GetParam().mode);
    auto view = makeView({1000, 600});
    playSong();
    auto* spectrum = view->findChild<SpectrumView*>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return loudest(*spectrum) > 0.5f; }, 10000));
    now_ = 7;  // half a turn: the source dot at the bottom of the ring
    auto* orbit = view->findChild<OrbitArtwork*>();
    // Changing now_ notifies nobody, so the ring is asked to repaint at the new time.
    orbit->update();
    QTest::qWait(50);
    const QImage shot = view->grab().toImage();
    ASSERT_TRUE(shot.save(artefact(QString::fromLatin1(GetParam().file))));

    EXPECT_EQ(orbit->size(), QSize(270, 270));
    const QPoint orbitAt = orbit->mapTo(view.get(), QPoint(0, 0));
    // The cover is centred: (1000 - 270) / 2 = 365.
    EXPECT_EQ(orbitAt.x(), (1000 - 270) / 2);
    const QPointF dot = orbitAt + OrbitArtwork::dotCentre(orbit->size(), 180);
    EXPECT_TRUE(near(pixel(shot, dot), SC::accent(), 12)) << pixel(shot, dot).name().toStdString();
    EXPECT_FALSE(near(pixel(shot, orbitAt + QPointF(135, 16)), SC::accent(), 40)) << "no dot at the top";

    const QPoint barsAt = spectrum->mapTo(view.get(), QPoint(0, 0));
    // Bar 2 is drawn in plain accent. Bars grow upwards from the bottom edge, so the middle of the
    // resting bar is covered at any level and the check does not depend on the sound.
    const QRectF accentBar = SpectrumView::bar(2, spectrum->size(), 0.0f);
    EXPECT_TRUE(near(pixel(shot, barsAt + accentBar.center()), SC::accent(), 12));

    const QRect whole = view->rect();
    for (const QLabel* label : view->findChildren<QLabel*>()) {
        const QRect placed(label->mapTo(view.get(), QPoint(0, 0)), label->size());
        EXPECT_TRUE(whole.contains(placed)) << label->text().toStdString();
        // A label smaller than its size hint would cut its text.
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        EXPECT_GE(label->height(), label->sizeHint().height()) << label->text().toStdString();
    }
    for (const SChip* chip : view->findChildren<SChip*>()) {
        EXPECT_TRUE(whole.contains(QRect(chip->mapTo(view.get(), QPoint(0, 0)), chip->size())));
        EXPECT_GE(chip->width(), chip->sizeHint().width());
    }
    QStringList texts;
    for (const QLabel* label : view->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(sivaro::label(GetParam().mode)));
    EXPECT_TRUE(texts.contains(QStringLiteral("Orbiting Sine")));
    EXPECT_TRUE(texts.contains(L("player_headphones_connected")));
}

// The smallest content area the main window leaves: everything still stacks without overlap.
TEST_F(NowPlayingViewTest, AtTheSmallestWindowTheCoverShowsItsArtworkAndNothingOverlaps)
{
    QImage cover(600, 600, QImage::Format_RGB32);
    cover.fill(Qt::red);
    const QString key = QStringLiteral("now-playing-test-cover");
    // The cover has to be in place before the track is played. The format is named, so saving does
    // not depend on the file's suffix.
    ASSERT_TRUE(cover.save(sivaro::OnlineFiles::artworkURL(key).toLocalFile(), "PNG"));
    sivaro::Track track;
    track.path = makeSong();
    track.title = QStringLiteral("A Title Long Enough To Need Some Room In The Column");
    track.artist = QStringLiteral("Test Tones");
    track.artworkKey = key;
    model_->player().play({track}, 0);
    auto view = makeView({640, 520});
    ASSERT_TRUE(QTest::qWaitFor([&] { return playback_->isPlaying(); }, 20000));
    QTest::qWait(50);
    const QImage shot = view->grab().toImage();
    ASSERT_TRUE(shot.save(artefact(QStringLiteral("nowplaying-small.png"))));

    auto* orbit = view->findChild<OrbitArtwork*>();
    // The height decides here: 520 - 330 = 190, while 42 % of the width would allow 268.
    EXPECT_EQ(orbit->width(), 190);
    const QPoint centre = orbit->mapTo(view.get(), orbit->rect().center());
    EXPECT_TRUE(near(pixel(shot, centre), Qt::red, 12)) << pixel(shot, centre).name().toStdString();

    // Top to bottom, each part ends before the next begins and the last inside the padding.
    const auto labelWith = [&](const QString& text) -> QWidget* {
        for (QLabel* label : view->findChildren<QLabel*>())
            if (label->text().startsWith(text))
                return label;
        return nullptr;
    };
    const QList<QWidget*> parts {labelWith(sivaro::label(SpatialMode::orbit8D)), orbit,
        view->findChild<SpectrumView*>(), labelWith(QStringLiteral("A Title")), labelWith(QStringLiteral("Test Tones")),
        view->findChildren<SChip*>().first(), labelWith(L("player_headphones_connected"))};
    ASSERT_FALSE(parts.contains(nullptr));
    // The parts may have different parents, so all are brought into the view's coordinates before
    // comparing.
    const auto placed = [&](const QWidget* part) { return QRect(part->mapTo(view.get(), QPoint()), part->size()); };
    // bottom() is the last row inside a part, so two that touch still pass: one ending at 99 and
    // the next starting at 100.
    for (qsizetype i = 1; i < parts.size(); ++i)
        EXPECT_LT(placed(parts[i - 1]).bottom(), placed(parts[i]).top()) << parts[i]->metaObject()->className();
    EXPECT_LE(placed(parts.last()).bottom(), 520 - 24);
    for (const QLabel* label : view->findChildren<QLabel*>())
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
}

// Runs the screenshot test once for each mode, with separate file names so that one picture does
// not overwrite the other.
INSTANTIATE_TEST_SUITE_P(Modes, NowPlayingScreenshot,
    ::testing::Values(ModeShot {SpatialMode::orbit8D, "nowplaying-orbit.png"},
        ModeShot {SpatialMode::virtual71, "nowplaying-surround.png"}));

} // namespace
