#pragma once

#include "Online/LoadState.h"
#include "Online/ServerModels.h"
#include "Views/Online/KeyedTask.h"

#include <QWidget>

#include <functional>
#include <random>

namespace sivaro {

class AppModel;
class OnlineLoadView;
class OnlineService;

// One album or playlist of a server: its header with Play all and Shuffle above its songs. A
// song plays the whole list from itself, through the page's account.
class ServerTrackListView : public QWidget {
    Q_OBJECT
public:
    // Orders a list at random for Shuffle; the system's generator unless a test gives one.
    using Shuffler = std::function<void(QList<ServerSong>&)>;

    ServerTrackListView(AppModel& model, OnlineService& online, ServerAccount account, QString itemId,
        bool isPlaylist, QString backTitle, QWidget* parent = nullptr);

    // The meta line: the subtitle and the song count, those present, joined by a middle dot.
    static QString metaLine(const ServerTrackList& list);
    // The load key, so an album and a playlist of one id never share a load.
    [[nodiscard]] QString key() const;

    void setShuffler(Shuffler shuffler) { shuffler_ = std::move(shuffler); }

    [[nodiscard]] const LoadState<ServerTrackList>& state() const { return state_; }
    [[nodiscard]] OnlineLoadView* loadView() const { return load_; }
    [[nodiscard]] QWidget* backButton() const { return back_; }

signals:
    void back();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildList(const ServerTrackList& list);
    void sync();
    void showState();

    AppModel& model_;
    OnlineService& online_;
    ServerAccount account_;
    QString itemId_;
    bool isPlaylist_;
    LoadState<ServerTrackList> state_;
    int retryToken_ = 0;
    bool started_ = false;
    Shuffler shuffler_;

    QWidget* back_;
    OnlineLoadView* load_;
    KeyedTask task_;
};

}  // namespace sivaro
