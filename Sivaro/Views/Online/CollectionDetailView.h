#pragma once

#include "Data/SoundEnums.h"
#include "Online/CloudModels.h"
#include "Online/LoadState.h"
#include "Views/Components/SChip.h"
#include "Views/Online/KeyedTask.h"
#include "Views/Online/TrackList.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QRandomGenerator;

namespace sivaro {

class AppModel;
class OnlineBackHeader;
class OnlineLoadView;
class OnlineService;

// One collection of the catalogue, an album or a playlist: its cover, kind, title, song count
// and description, play, shuffle and a chip for its suggested listening mode, above its
// tracks. Built anew each time it is opened, so it loads its collection again.
class CollectionDetailView : public QWidget {
    Q_OBJECT

public:
    CollectionDetailView(AppModel& model, OnlineService& online, QString slug, std::function<void()> onBack,
        QWidget* parent = nullptr);
    ~CollectionDetailView() override;

    [[nodiscard]] const QString& slug() const { return slug_; }
    [[nodiscard]] const LoadState<CloudCollection>& state() const { return state_; }
    [[nodiscard]] int reloadToken() const { return reloadToken_; }
    // Where shuffled plays draw their order; the system's generator unless a test sets one.
    void setRandom(QRandomGenerator* random) { random_ = random; }

    [[nodiscard]] OnlineBackHeader& backHeader() const { return *back_; }
    [[nodiscard]] OnlineLoadView& loadView() const { return *load_; }
    // The mode chip of the loaded collection, else null.
    [[nodiscard]] SChip* modeChip() const { return modeChip_; }
    // The rows of the loaded collection's tracks, else null.
    [[nodiscard]] TrackList* trackList() const { return tracks_; }

    // Plays the collection's tracks from the first, shuffled on request; nothing without tracks.
    void playCollection(const CloudCollection& collection, bool shuffle);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void retry();
    void store(LoadState<CloudCollection> state);
    void render();
    QWidget* detailScroll(const CloudCollection& collection);
    QWidget* buildHeader(const CloudCollection& collection, QWidget* parent);
    QWidget* buildCover(const CloudCollection& collection, QWidget* parent);
    QWidget* buildTracks(const CloudCollection& collection, QWidget* parent);
    void syncModeChip();

    AppModel& model_;
    OnlineService& online_;
    QString slug_;
    std::function<void()> onBack_;
    QRandomGenerator* random_;

    LoadState<CloudCollection> state_;
    int reloadToken_ = 0;
    bool shown_ = false;

    OnlineBackHeader* back_ = nullptr;
    OnlineLoadView* load_ = nullptr;
    // Parts of the content, which is replaced whenever the state changes.
    QPointer<SChip> modeChip_;
    QPointer<TrackList> tracks_;
    SpatialMode chipMode_ = SpatialMode::off;

    // Declared last: its answers write to the members above, so it must go first.
    KeyedTask task_;
};

}  // namespace sivaro
