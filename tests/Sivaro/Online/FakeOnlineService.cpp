/*
 * Logs each service call as text and lets a test decide when and with what the awaited ones are
 * answered. Such a call goes through awaited(), which adds an entry to log_ and a slot to slots_
 * and suspends on that slot. complete() or completeAll() later stores a value there and resumes
 * the caller on the spot. Calls that return nothing go through record(), which adds a null slot so
 * that both lists keep the same indices. A resumed caller may call the service again, so the code
 * that resumes must cope with lists that grow meanwhile.
 */
#include "FakeOnlineService.h"

#include <gtest/gtest.h>

#include <utility>

namespace sivaro {

namespace {

QString flag(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

// The value that completeAll gives a call of type T.
// What the calls without a result are completed with.
struct Done {};

// The value must hold exactly the type T, because awaited() casts it back to T. The message is
// used only by the types that have failed().
template <typename T>
std::any fallbackFor(const QString& message)
{
    if constexpr (std::is_same_v<T, Done>)
        return Done{};
    else if constexpr (std::is_same_v<T, OnlineService::AddServerResult>)
        return T(ServerProblem::of(ServerProblem::Kind::network));
    else
        return T::failed(message);
}

}  // namespace

FakeOnlineService::FakeOnlineService() = default;

FakeOnlineService::~FakeOnlineService()
{
    // Counts the calls that clearLog took out of the log as well.
    EXPECT_EQ(pendingCount(), 0) << "a test left calls pending: " << log().join(u", ").toStdString();
}

QStringList FakeOnlineService::log() const
{
    // Arguments are joined by a comma and a space, so a call without arguments reads
    // "radioVietnam()".
    QStringList lines;
    for (const Call& call : log_)
        lines << call.method + u'(' + call.arguments.join(u", ") + u')';
    return lines;
}

QList<int> FakeOnlineService::callsOf(const QString& method) const
{
    // The indices fit complete() until clearLog() empties the log and numbering starts again at 0.
    QList<int> found;
    for (std::size_t i = 0; i < log_.size(); ++i)
        if (log_[i].method == method)
            found << int(i);
    return found;
}

int FakeOnlineService::pendingCount() const
{
    return int(std::count_if(log_.begin(), log_.end(), [](const Call& call) { return call.pending; })
        + unlisted_.size());
}

void FakeOnlineService::clearLog()
{
    // Only awaited calls can be pending, so no null slot is moved over.
    for (std::size_t i = 0; i < log_.size(); ++i)
        if (log_[i].pending)
            unlisted_.push_back(slots_[i]);
    log_.clear();
    slots_.clear();
}

void FakeOnlineService::complete(int index, std::any value)
{
    Call& call = log_.at(std::size_t(index));
    Q_ASSERT(call.pending);
    // Marked before the caller resumes, so that a completeAll() reached from there does not answer
    // this call twice.
    call.pending = false;
    // A copy of the pointer keeps the slot alive even if the resumed caller clears the log. For
    // the same reason the reference to the log entry is not used after answer().
    const std::shared_ptr<Slot> slot = slots_.at(std::size_t(index));
    // Published before the answer, so the caller finds the new home when it resumes. A value of
    // another type, or an empty one, publishes nothing.
    if (call.method == u"loadHome" && value.type() == typeid(LoadState<CloudHome>))
        setHome(std::any_cast<LoadState<CloudHome>>(value));
    answer(*slot, std::move(value));
}

void FakeOnlineService::answer(Slot& slot, std::any value)
{
    // Value and flag are stored before the resume, because the caller reads the value as soon as
    // it runs.
    slot.answer = std::move(value);
    slot.answered = true;
    // The handle is taken out of the slot first, so it cannot be resumed a second time. Without a
    // waiter the stored answer is enough, as await_ready() then reports it.
    if (const std::coroutine_handle<> waiter = std::exchange(slot.waiter, {}))
        waiter.resume();
}

void FakeOnlineService::completeAll(const QString& message)
{
    // Calls taken out by clearLog go first, the newest of them before the older. Each is removed
    // before it is answered, since its caller may change this list.
    while (!unlisted_.empty()) {
        const std::shared_ptr<Slot> slot = unlisted_.back();
        unlisted_.pop_back();
        answer(*slot, slot->fallback(message));
    }
    // A resumed caller may call again; those calls are completed too.
    for (std::size_t i = 0; i < log_.size(); ++i)
        if (log_[i].pending)
            complete(int(i), slots_[i]->fallback(message));
}

void FakeOnlineService::answerAtOnce(const QString& method, std::any value)
{
    // The value stays for each later call of the method until another one replaces it. Except for
    // loadHome and checkForUpdate it must have the call's own return type.
    immediate_.insert(method, std::move(value));
}

void FakeOnlineService::record(QString method, QStringList arguments, std::any payload)
{
    log_.push_back({std::move(method), std::move(arguments), std::move(payload), false});
    slots_.push_back(nullptr);
}

// A QCoro task starts when it is called, so the call is in the log before the caller awaits the
// result.
template <typename T>
QCoro::Task<T> FakeOnlineService::awaited(QString method, QStringList arguments)
{
    auto slot = std::make_shared<Slot>();
    // The type T is known only here, so the slot remembers how to make a value of it for
    // completeAll().
    slot->fallback = &fallbackFor<T>;
    if (const auto answer = immediate_.constFind(method); answer != immediate_.constEnd()) {
        slot->answer = *answer;
        slot->answered = true;
    }
    log_.push_back({method, std::move(arguments), {}, !slot->answered});
    slots_.push_back(slot);
    // An immediate answer does not pass through complete(), so the home is published here too.
    if (slot->answered && method == u"loadHome" && slot->answer.type() == typeid(LoadState<CloudHome>))
        setHome(std::any_cast<LoadState<CloudHome>>(slot->answer));
    // A named awaiter: GCC 12 may end a temporary one before the coroutine resumes.
    Wait wait{slot};
    // An answered slot goes straight on; otherwise the coroutine is suspended until answer()
    // resumes it.
    const std::any answer = co_await wait;
    // Calls without a result ignore the value, so anything will do for them. For the others a
    // value of the wrong type makes any_cast throw.
    if constexpr (std::is_same_v<T, Done>)
        co_return Done{};
    else
        co_return std::any_cast<T>(answer);
}

QCoro::Task<> FakeOnlineService::loadHome(bool force)
{
    // Braced lists and QStringLiteral build arrays that GCC 12 cannot place in a coroutine frame.
    co_await awaited<Done>(QString::fromLatin1("loadHome"), QStringList(flag(force)));
}

QCoro::Task<LoadState<CloudCollection>> FakeOnlineService::collection(QString slug)
{
    // This coroutine's task is handed on as it is, with no second frame as in loadHome.
    return awaited<LoadState<CloudCollection>>(QStringLiteral("collection"), {slug});
}

QCoro::Task<LoadState<CloudSearch>> FakeOnlineService::search(QString text)
{
    return awaited<LoadState<CloudSearch>>(QStringLiteral("search"), {text});
}

void FakeOnlineService::play(const QList<CloudTrack>& tracks, qsizetype startAt)
{
    QStringList ids;
    for (const CloudTrack& track : tracks)
        ids << track.id;
    // The ids form one argument, so two tracks from the start read "play(t0 t1, 0)"; the payload
    // keeps the full tracks.
    record(QStringLiteral("play"), {ids.join(u' '), QString::number(startAt)}, tracks);
}

QCoro::Task<LoadState<OnlineService::Stations>> FakeOnlineService::radioVietnam()
{
    return awaited<LoadState<Stations>>(QStringLiteral("radioVietnam"), {});
}

QCoro::Task<LoadState<OnlineService::Stations>> FakeOnlineService::radioPopular()
{
    return awaited<LoadState<Stations>>(QStringLiteral("radioPopular"), {});
}

QCoro::Task<LoadState<OnlineService::Stations>> FakeOnlineService::radio(RadioGenre genre)
{
    return awaited<LoadState<Stations>>(QStringLiteral("radio"), {id(genre)});
}

QCoro::Task<LoadState<OnlineService::Stations>> FakeOnlineService::radioSearch(QString text)
{
    return awaited<LoadState<Stations>>(QStringLiteral("radioSearch"), {text});
}

void FakeOnlineService::toggleFavorite(const RadioStation& station)
{
    record(QStringLiteral("toggleFavorite"), {station.uuid}, station);
    // Edits a copy and hands it to the setter, so the change is announced like any other.
    Stations favorites = radioFavorites();
    toggledIn(favorites, station);
    setRadioFavorites(std::move(favorites));
}

void FakeOnlineService::play(const RadioStation& station)
{
    // A name of its own, so that callsOf() tells stations from tracks.
    record(QStringLiteral("playStation"), {station.uuid}, station);
}

void FakeOnlineService::setDataSaver(bool on)
{
    record(QStringLiteral("setDataSaver"), {flag(on)});
    // Stored before the signal, so that listeners read the new value. The signal is sent even when
    // nothing has changed.
    dataSaver_ = on;
    emit dataSaverChanged();
}

QCoro::Task<OnlineService::AddServerResult> FakeOnlineService::addServer(ServerType type, QString name, QString url,
                                                                         QString username, QString password,
                                                                         bool allowCleartext)
{
    // The password stays out of the log, as it would stay out of any real one.
    Q_UNUSED(password);
    return awaited<AddServerResult>(QStringLiteral("addServer"),
                                    {raw(type), name, url, username, flag(allowCleartext)});
}

void FakeOnlineService::removeServer(const ServerAccount& account)
{
    record(QStringLiteral("removeServer"), {account.id});
    QList<ServerAccount> remaining = servers();
    // An unknown id removes nothing, yet the list is set again.
    remaining.removeIf([&](const ServerAccount& each) { return each.id == account.id; });
    setServers(std::move(remaining));
}

QCoro::Task<LoadState<QList<ServerAlbum>>> FakeOnlineService::albums(ServerAccount account, AlbumSort sort)
{
    return awaited<LoadState<QList<ServerAlbum>>>(QStringLiteral("albums"), {account.id, raw(sort)});
}

QCoro::Task<LoadState<QList<ServerArtist>>> FakeOnlineService::artists(ServerAccount account)
{
    return awaited<LoadState<QList<ServerArtist>>>(QStringLiteral("artists"), {account.id});
}

QCoro::Task<LoadState<QList<ServerPlaylist>>> FakeOnlineService::playlists(ServerAccount account)
{
    return awaited<LoadState<QList<ServerPlaylist>>>(QStringLiteral("playlists"), {account.id});
}

QCoro::Task<LoadState<ServerTrackList>> FakeOnlineService::album(ServerAccount account, QString id)
{
    return awaited<LoadState<ServerTrackList>>(QStringLiteral("album"), {account.id, id});
}

QCoro::Task<LoadState<QList<ServerAlbum>>> FakeOnlineService::artistAlbums(ServerAccount account, QString id)
{
    return awaited<LoadState<QList<ServerAlbum>>>(QStringLiteral("artistAlbums"), {account.id, id});
}

QCoro::Task<LoadState<ServerTrackList>> FakeOnlineService::playlist(ServerAccount account, QString id)
{
    return awaited<LoadState<ServerTrackList>>(QStringLiteral("playlist"), {account.id, id});
}

QCoro::Task<LoadState<ServerSearch>> FakeOnlineService::search(ServerAccount account, QString query)
{
    // Named apart from the cloud search, because answerAtOnce() goes by name and the two return
    // different types.
    return awaited<LoadState<ServerSearch>>(QStringLiteral("serverSearch"), {account.id, query});
}

void FakeOnlineService::play(const ServerAccount& account, const QList<ServerSong>& songs, qsizetype startAt)
{
    QStringList ids;
    for (const ServerSong& song : songs)
        ids << song.id;
    record(QStringLiteral("playSongs"), {account.id, ids.join(u' '), QString::number(startAt)}, songs);
}

QCoro::Task<> FakeOnlineService::checkForUpdate()
{
    // Awaited in a coroutine of its own, since a task of Done cannot be returned as a task without
    // a result.
    co_await awaited<Done>(QString::fromLatin1("checkForUpdate"), QStringList());
}

}  // namespace sivaro
