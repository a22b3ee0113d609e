#pragma once

#include "Views/Player/OrbitArtwork.h"

#include <QWidget>

class IconButton;
class MotionPreference;
class QLabel;
class SChip;
class SpectrumView;
class SymbolView;

namespace sivaro {
class AppModel;
struct AudioSettings;
} // namespace sivaro

// The current track shown large: the cover on its turning orbit ring, a small live spectrum,
// title and artist, two chips that lead to the sound pages, and a hint about headphones. It
// fills the content column while the model shows it, and is made anew each time.
class NowPlayingView : public QWidget {
    Q_OBJECT
public:
    NowPlayingView(sivaro::AppModel& model, MotionPreference& motion, OrbitArtwork::Clock clock = {},
        QWidget* parent = nullptr);

    // The cover ring's edge length for the space the view is given.
    [[nodiscard]] static int artworkSize(QSize content);
    // The ring turns only while the spatial effect is heard and motion is welcome.
    [[nodiscard]] static bool ringTurns(bool playing, const sivaro::AudioSettings& settings, bool reduceMotion);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void refreshTexts();
    void setElided(QLabel* label, const QString& text);

    sivaro::AppModel& model_;
    MotionPreference& motion_;
    QLabel* subtitle_ = nullptr;
    IconButton* queueButton_ = nullptr;
    OrbitArtwork* orbit_ = nullptr;
    SpectrumView* spectrum_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* artist_ = nullptr;
    SChip* modeChip_ = nullptr;
    SChip* eqChip_ = nullptr;
    SymbolView* hintIcon_ = nullptr;
    QLabel* hint_ = nullptr;
};
