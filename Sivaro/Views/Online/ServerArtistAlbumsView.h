#pragma once

#include "Online/LoadState.h"
#include "Online/ServerModels.h"
#include "Views/Online/KeyedTask.h"
#include "Views/Online/ServerRoute.h"

#include <QWidget>

namespace sivaro {

class AppModel;
class OnlineLoadView;
class OnlineService;

// The albums of one artist of a server, as a grid of cards; a card asks the browser to open its
// album. Built anew, and loading anew, each time it comes on top of the browser's stack.
class ServerArtistAlbumsView : public QWidget {
    Q_OBJECT
public:
    ServerArtistAlbumsView(
        AppModel& model, OnlineService& online, ServerAccount account, ServerArtist artist, QWidget* parent = nullptr);

    [[nodiscard]] const LoadState<QList<ServerAlbum>>& state() const { return state_; }
    [[nodiscard]] OnlineLoadView* loadView() const { return load_; }
    [[nodiscard]] QWidget* backButton() const { return back_; }

signals:
    void back();
    // An album card was chosen.
    void opened(const ServerRoute& route);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void sync();
    void showState();

    OnlineService& online_;
    ServerAccount account_;
    ServerArtist artist_;
    LoadState<QList<ServerAlbum>> state_;
    int retryToken_ = 0;
    bool started_ = false;

    QWidget* back_;
    OnlineLoadView* load_;
    KeyedTask task_;
};

}  // namespace sivaro
