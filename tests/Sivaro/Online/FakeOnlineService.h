#pragma once

#include "Online/OnlineService.h"

#include <QString>
#include <QStringList>

#include <QHash>

#include <algorithm>
#include <any>
#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

namespace sivaro {

// An online service for view tests that answers only when told. Every call lands in calls()
// with its arguments as text; an awaited call stays pending until the test completes it with
// complete(index, value) (the value is the call's own return type: LoadState<CloudSearch> for
// search, AddServerResult for addServer; anything, even {}, for loadHome and checkForUpdate), unless an
// answer was set beforehand with answerAtOnce(). Completing resumes the caller at once, inside
// complete(). A test must complete every pending call before the fake goes: a suspended caller
// would leak. The published members are set with the setters, which announce as the store does.
class FakeOnlineService : public OnlineService {
    Q_OBJECT
public:
    struct Call {
        QString method;
        QStringList arguments;
        // What a play call was given: QList<CloudTrack>, RadioStation or QList<ServerSong>.
        std::any payload;
        bool pending = false;
    };

    FakeOnlineService();
    ~FakeOnlineService() override;

    [[nodiscard]] const std::vector<Call>& calls() const { return log_; }
    // "search(abc)", "loadHome(false)", ...: the log as text, for table assertions.
    [[nodiscard]] QStringList log() const;
    // Indices of the calls of one method, in order.
    [[nodiscard]] QList<int> callsOf(const QString& method) const;
    [[nodiscard]] int pendingCount() const;
    // Starts the log afresh. Calls still pending leave the log but stay pending: completeAll
    // answers them, so their callers end and free their frames.
    void clearLog();

    // Answers call `index` (which must be pending) and resumes its caller.
    void complete(int index, std::any value);
    // Answers every pending call with a value of its type: loads fail with `message`, loadHome
    // publishes nothing, addServer fails with `network`.
    void completeAll(const QString& message = QStringLiteral("cancelled by the test"));
    // Later calls of `method` answer with `value` at once instead of waiting.
    void answerAtOnce(const QString& method, std::any value);

    // A loadHome completed with a LoadState<CloudHome> publishes it before it returns.
    using OnlineService::setHome;
    using OnlineService::setRadioFavorites;
    using OnlineService::setServers;
    using OnlineService::setUpdate;

    QCoro::Task<> loadHome(bool force) override;
    QCoro::Task<LoadState<CloudCollection>> collection(QString slug) override;
    QCoro::Task<LoadState<CloudSearch>> search(QString text) override;
    void play(const QList<CloudTrack>& tracks, qsizetype startAt) override;

    QCoro::Task<LoadState<Stations>> radioVietnam() override;
    QCoro::Task<LoadState<Stations>> radioPopular() override;
    QCoro::Task<LoadState<Stations>> radio(RadioGenre genre) override;
    QCoro::Task<LoadState<Stations>> radioSearch(QString text) override;
    void toggleFavorite(const RadioStation& station) override;
    void play(const RadioStation& station) override;

    bool dataSaver() const override { return dataSaver_; }
    void setDataSaver(bool on) override;
    QCoro::Task<AddServerResult> addServer(ServerType type, QString name, QString url, QString username,
                                           QString password, bool allowCleartext) override;
    void removeServer(const ServerAccount& account) override;
    QCoro::Task<LoadState<QList<ServerAlbum>>> albums(ServerAccount account, AlbumSort sort) override;
    QCoro::Task<LoadState<QList<ServerArtist>>> artists(ServerAccount account) override;
    QCoro::Task<LoadState<QList<ServerPlaylist>>> playlists(ServerAccount account) override;
    QCoro::Task<LoadState<ServerTrackList>> album(ServerAccount account, QString id) override;
    QCoro::Task<LoadState<QList<ServerAlbum>>> artistAlbums(ServerAccount account, QString id) override;
    QCoro::Task<LoadState<ServerTrackList>> playlist(ServerAccount account, QString id) override;
    QCoro::Task<LoadState<ServerSearch>> search(ServerAccount account, QString query) override;
    void play(const ServerAccount& account, const QList<ServerSong>& songs, qsizetype startAt) override;

    QCoro::Task<> checkForUpdate() override;

private:
    // One awaited call: its answer once given, and the coroutine waiting for it.
    struct Slot {
        std::any answer;
        bool answered = false;
        std::coroutine_handle<> waiter;
        // The value completeAll gives this call.
        std::function<std::any(const QString&)> fallback;
    };

    struct Wait {
        std::shared_ptr<Slot> slot;
        bool await_ready() const noexcept { return slot->answered; }
        void await_suspend(std::coroutine_handle<> waiter) noexcept { slot->waiter = waiter; }
        std::any await_resume() const { return slot->answer; }
    };

    template <typename T>
    QCoro::Task<T> awaited(QString method, QStringList arguments);
    static void answer(Slot& slot, std::any value);
    void record(QString method, QStringList arguments, std::any payload = {});

    std::vector<Call> log_;
    std::vector<std::shared_ptr<Slot>> slots_;  // parallel to log_; null for calls that return at once
    std::vector<std::shared_ptr<Slot>> unlisted_;  // pending calls that clearLog took out of the log
    QHash<QString, std::any> immediate_;
    bool dataSaver_ = false;
};

}  // namespace sivaro
