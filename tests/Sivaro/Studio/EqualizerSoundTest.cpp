/*
 * Compares the picture with the sound: the gain at which a band's point is drawn has to be the
 * gain that reaches the renderer. The first test reads the numbers sent to a recording player, the
 * fixture's tests measure sines through the real chain. Edits come from dragBand(), a preset chip
 * or the pre-amp slider; drawnGains() turns the points back into decibels, and gains() subtracts
 * the flat levels measured when the fixture was built.
 */
#include "RendererProbe.h"
#include "StudioChecks.h"
#include "StudioModel.h"

#include "../App/RecordingPlayer.h"
#include "Views/Components/SChip.h"
#include "Views/Components/SSlider.h"
#include "Views/Equalizer/EqMath.h"
#include "Views/Equalizer/EqResponseGraph.h"
#include "Views/Equalizer/EqualizerView.h"

#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <string>

using sivaro::AudioSettings;
using sivaro::EqPreset;

namespace {

// A press on a band's point and a drag of `rise` points upward.
void dragBand(EqResponseGraph* graph, int band, double rise)
{
    const QPointF from = graph->bandPoint(band);
    QTest::mousePress(graph, Qt::LeftButton, {}, from.toPoint());
    // Widget coordinates grow downwards, so a rise is subtracted. The move carries the left button
    // as held and no button as changed, as a real drag does, and the release comes at the same
    // spot.
    const QPointF to = from - QPointF(0, rise);
    QMouseEvent move(QEvent::MouseMove, to, graph->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(graph, &move);
    QTest::mouseRelease(graph, Qt::LeftButton, {}, to.toPoint());
}

// The gain each band's point is drawn at.
std::array<double, EqResponseGraph::kBands> drawnGains(const EqResponseGraph* graph)
{
    // Uses the inverse of the drawing scale without rounding to half steps, so a point drawn
    // slightly off is seen as such.
    std::array<double, EqResponseGraph::kBands> gains {};
    for (int band = 0; band < EqResponseGraph::kBands; ++band)
        gains[std::size_t(band)] = EqMath::gainAt(graph->bandPoint(band).y(), graph->height(), EqResponseGraph::kInset);
    return gains;
}

TEST(EqualizerSound, TheGraphDrawsTheGainsTheRendererIsSent)
{
    // Filled in when the model has its player made, so it may be read only once `studio` exists.
    // `studio` is declared before `page` and thus outlives it.
    RecordingPlayer* player = nullptr;
    StudioModel studio(recordingPlayerFactory(&player));
    EqualizerView page(studio.model());
    StudioChecks::showPage(page, {963, 760});
    EqResponseGraph* graph = page.graph();
    // Reads the player's target anew at each call, so it compares the state right after the edit
    // named in `after`.
    const auto expectDrawnAsSent = [graph, player](const std::string& after) {
        const auto drawn = drawnGains(graph);
        for (std::size_t band = 0; band < drawn.size(); ++band)
            EXPECT_NEAR(drawn[band], player->target.eqGains[band], 1e-4) << after << ", band " << band;
    };
    for (SChip* chip : page.presetChips()) {
        chip->click();
        expectDrawnAsSent(chip->text().toStdString());
    }
    dragBand(graph, 3, 37);
    EXPECT_GT(player->target.eqGains[3], 0);
    expectDrawnAsSent("a drag of the 3.6 kHz band");
}

// The page over the real signal chain at 48 kHz with the spatial mode off, heard through -30 dBFS
// sines at the five band centres.
class EqualizerSoundOfTheChain : public ::testing::Test {
protected:
    // In band order: index i here is band i of the graph and of the renderer.
    static constexpr std::array<double, EqResponseGraph::kBands> kCentres {60, 230, 910, 3600, 14000};

    // The order matters: the renderer gets its sample rate, the settings turn the spatial mode
    // off, the page is shown, and the flat levels are measured last, so they include whatever the
    // chain and the page do without an edit.
    EqualizerSoundOfTheChain()
        : studio_(RendererProbe::realPlayer(playback_))
    {
        sivaro::SVRenderer& renderer = playback_->player().renderer();
        EXPECT_TRUE(renderer.configure(48000));
        // As the player does when it starts playing.
        renderer.setPaused(false);
        AudioSettings settings = studio_.settings();
        settings.mode = sivaro::SpatialMode::off;
        settings.spatialEnabled = true;
        studio_.model().setSettings(settings);
        page_ = std::make_unique<EqualizerView>(studio_.model());
        StudioChecks::showPage(*page_, {963, 760});
        flat_ = levels();
    }

    // The level at each centre in dB of the input, averaged over both ears.
    std::array<double, EqResponseGraph::kBands> levels()
    {
        // About 0.0316. Even a boost of 12 dB brings the sine just to -18 dBFS, well below full
        // scale.
        const double amplitude = std::pow(10.0, -30 / 20.0);
        std::array<double, EqResponseGraph::kBands> result {};
        for (std::size_t band = 0; band < kCentres.size(); ++band) {
            const RendererProbe::Ears ears = RendererProbe::sine(playback_->player().renderer(), kCentres[band], amplitude);
            // amplitude/√2 is the RMS value of a sine, so an unchanged signal comes out at 0 dB.
            result[band] = RendererProbe::decibels((ears.left + ears.right) / 2 / (amplitude / std::sqrt(2.0)));
        }
        return result;
    }

    // How far each centre is raised over the flat curve.
    std::array<double, EqResponseGraph::kBands> gains()
    {
        // A difference in decibels is a ratio of levels, so a centre at 6.1 dB that measured 0.1
        // dB when flat has been raised by 6 dB.
        std::array<double, EqResponseGraph::kBands> result = levels();
        for (std::size_t band = 0; band < result.size(); ++band)
            result[band] -= flat_[band];
        return result;
    }

    // Must stay declared before studio_: the constructor hands it to realPlayer() while studio_ is
    // being built, and a later initialiser would set the pointer back to null.
    sivaro::PlayerPlayback* playback_ = nullptr;
    StudioModel studio_;
    // Declared after studio_, so the page is destroyed before the model it works on.
    std::unique_ptr<EqualizerView> page_;
    std::array<double, EqResponseGraph::kBands> flat_ {};
};

TEST_F(EqualizerSoundOfTheChain, ABandDraggedOnTheGraphIsHeardAtItsDrawnGain)
{
    EXPECT_NEAR(flat_[2], 0, 0.1) << "the flat chain passes the sine unchanged";
    dragBand(page_->graph(), 2, 41);
    const double drawn = drawnGains(page_->graph())[2];
    // Makes sure that the drag gave a clear boost. Otherwise a flat band compared with a flat
    // sound would pass.
    ASSERT_GT(drawn, 3);
    EXPECT_NEAR(gains()[2], drawn, 0.1);
}

TEST_F(EqualizerSoundOfTheChain, PresetsAreHeardCloseToTheirPointsAndThePreAmpAddsItsGain)
{
    for (const EqPreset preset : {EqPreset::bass, EqPreset::vocal, EqPreset::rock}) {
        // The enum value serves as the index, so the chips have to stand in the order of EqPreset.
        page_->presetChips()[qsizetype(preset)]->click();
        const auto drawn = drawnGains(page_->graph());
        const auto heard = gains();
        // Wider than the 0.1 dB allowed for the single dragged band above.
        for (std::size_t band = 0; band < heard.size(); ++band)
            EXPECT_NEAR(heard[band], drawn[band], 0.5) << sivaro::label(preset).toStdString() << ", " << kCentres[band] << " Hz";
    }

    // Back to flat, so that the pre-amp is the one thing left that can raise the centres.
    page_->presetChips()[qsizetype(EqPreset::flat)]->click();
    emit page_->preampSlider()->valueEdited(6);
    // Checked before listening, so a failure tells whether the edit was lost on its way to the
    // settings or in the sound. The pre-amp must then lift the five centres by the same 6 dB.
    ASSERT_EQ(studio_.settings().eq.preampDb, 6);
    const auto heard = gains();
    for (std::size_t band = 0; band < heard.size(); ++band)
        EXPECT_NEAR(heard[band], 6, 0.1) << kCentres[band] << " Hz";
}

} // namespace
