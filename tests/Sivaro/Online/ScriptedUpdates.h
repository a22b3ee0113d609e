/*
 * Lets a test decide when a check for updates ends. checkForUpdate counts itself in and suspends
 * on the updateChanged signal; publish sets a state, which gives that signal, and then runs the
 * event loop so that the suspended callers go on. The two counters tell a test how many checks
 * were begun and how many still wait. The remaining loads finish with a failed state, so no caller
 * is left waiting for them.
 */
#pragma once

#include "Online/OnlineService.h"

#include <QCoreApplication>

#include <qcoro/qcorosignal.h>

// An online service with all that the update notices use of one: `update`, and a check that
// stays pending until the test publishes the next state. Every other member answers at once with nothing.
class ScriptedUpdates final : public sivaro::OnlineService {
public:
    using UpdateInfo = sivaro::UpdateInfo;

    // Nothing can be connected or waiting during construction, so the first state is simply there
    // and ends no check.
    explicit ScriptedUpdates(UpdateInfo update = {}) { setUpdate(std::move(update)); }

    // Counts the checks begun and does not go down when they end: after three checks and one
    // publish this is 3 and pending is 0.
    int checks() const { return checks_; }
    int pending() const { return pending_; }
    // Publishes the state, also when it did not change, as the store does; this ends every
    // pending check, whose callers have resumed when it returns.
    void publish(UpdateInfo update)
    {
        setUpdate(std::move(update));
        // Handles events already queued, so a caller that resumes through the event loop has done
        // so before the test goes on.
        QCoreApplication::processEvents();
    }

    QCoro::Task<> checkForUpdate() override
    {
        ++checks_;
        ++pending_;
        // Waits for the next signal, so a state published before the call does not end it. Both
        // counters are raised before the suspension, which lets a test see the check while it
        // waits; one publish resumes all that wait.
        co_await qCoro(this, &OnlineService::updateChanged);
        --pending_;
    }

    // The co_return makes this a coroutine, and with nothing awaited it finishes without waiting.
    QCoro::Task<> loadHome(bool) override { co_return; }
    QCoro::Task<sivaro::LoadState<sivaro::CloudCollection>> collection(QString) override
    {
        return none<sivaro::CloudCollection>();
    }
    QCoro::Task<sivaro::LoadState<sivaro::CloudSearch>> search(QString) override
    {
        return none<sivaro::CloudSearch>();
    }
    void play(const QList<sivaro::CloudTrack>&, qsizetype) override {}
    QCoro::Task<sivaro::LoadState<Stations>> radioVietnam() override
    {
        return none<Stations>();
    }
    QCoro::Task<sivaro::LoadState<Stations>> radioPopular() override
    {
        return none<Stations>();
    }
    QCoro::Task<sivaro::LoadState<Stations>> radio(sivaro::RadioGenre) override
    {
        return none<Stations>();
    }
    QCoro::Task<sivaro::LoadState<Stations>> radioSearch(QString) override
    {
        return none<Stations>();
    }
    void toggleFavorite(const sivaro::RadioStation&) override {}
    void play(const sivaro::RadioStation&) override {}
    bool dataSaver() const override { return false; }
    void setDataSaver(bool) override {}
    QCoro::Task<AddServerResult> addServer(sivaro::ServerType, QString, QString, QString, QString, bool) override
    {
        // A default problem, not an account, so adding a server does not succeed here.
        co_return sivaro::ServerProblem{};
    }
    void removeServer(const sivaro::ServerAccount&) override {}
    QCoro::Task<sivaro::LoadState<QList<sivaro::ServerAlbum>>> albums(sivaro::ServerAccount, sivaro::AlbumSort) override
    {
        return none<QList<sivaro::ServerAlbum>>();
    }
    QCoro::Task<sivaro::LoadState<QList<sivaro::ServerArtist>>> artists(sivaro::ServerAccount) override
    {
        return none<QList<sivaro::ServerArtist>>();
    }
    QCoro::Task<sivaro::LoadState<QList<sivaro::ServerPlaylist>>> playlists(sivaro::ServerAccount) override
    {
        return none<QList<sivaro::ServerPlaylist>>();
    }
    QCoro::Task<sivaro::LoadState<sivaro::ServerTrackList>> album(sivaro::ServerAccount, QString) override
    {
        return none<sivaro::ServerTrackList>();
    }
    QCoro::Task<sivaro::LoadState<QList<sivaro::ServerAlbum>>> artistAlbums(sivaro::ServerAccount, QString) override
    {
        return none<QList<sivaro::ServerAlbum>>();
    }
    QCoro::Task<sivaro::LoadState<sivaro::ServerTrackList>> playlist(sivaro::ServerAccount, QString) override
    {
        return none<sivaro::ServerTrackList>();
    }
    QCoro::Task<sivaro::LoadState<sivaro::ServerSearch>> search(sivaro::ServerAccount, QString) override
    {
        return none<sivaro::ServerSearch>();
    }
    void play(const sivaro::ServerAccount&, const QList<sivaro::ServerSong>&, qsizetype) override {}

private:
    // The type stands only in the result and cannot be deduced, so callers name it. A failed state
    // is an end state: a page that asks gets an error to show and not a load that stays open.
    template <typename T>
    static QCoro::Task<sivaro::LoadState<T>> none()
    {
        co_return sivaro::LoadState<T>::failed(QStringLiteral("none"));
    }

    int checks_ = 0;
    int pending_ = 0;
};
