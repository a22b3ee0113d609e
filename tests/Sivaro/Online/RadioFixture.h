#pragma once

#include "CatalogueFixture.h"
#include "FakeOnlineService.h"
#include "ManualSleeper.h"

#include "Online/Streams.h"
#include "QtPrinters.h"

// The shell's model on a player without sound, a fake online service that answers only when
// told, and a search pause released by hand. Every test completes what it left pending.
class RadioFixture : public CatalogueFixture {
protected:
    using Stations = sivaro::OnlineService::Stations;
    using State = sivaro::LoadState<Stations>;

    void TearDown() override
    {
        sleeper_.releaseAll();
        online_.completeAll();
    }

    static sivaro::RadioStation station(const QString& uuid, const QString& name = {}, bool hls = false)
    {
        sivaro::RadioStation made;
        made.uuid = uuid;
        made.name = name.isEmpty() ? QStringLiteral("Station ") + uuid : name;
        made.streamUrl = QUrl(QStringLiteral("https://radio.example/") + uuid);
        made.country = QStringLiteral("Vietnam");
        made.codec = QStringLiteral("mp3");
        made.bitrate = 128;
        made.isHls = hls;
        return made;
    }
    static Stations stations(const QStringList& uuids)
    {
        Stations made;
        for (const QString& uuid : uuids)
            made.append(station(uuid));
        return made;
    }
    static QStringList uuids(const Stations& list)
    {
        QStringList found;
        for (const sivaro::RadioStation& item : list)
            found.append(item.uuid);
        return found;
    }

    // The index of the newest call of a method.
    int pending(const QString& method) const
    {
        const QList<int> calls = online_.callsOf(method);
        return calls.isEmpty() ? -1 : calls.last();
    }
    void answer(int call, const Stations& list) { online_.complete(call, State::ok(list)); }
    void fail(int call, const QString& message) { online_.complete(call, State::failed(message)); }

    // Plays a one-track queue whose path is the station's, as the store does.
    void playStation(const sivaro::RadioStation& playing)
    {
        sivaro::Track track;
        track.path = sivaro::Streams::stationPath(playing);
        track.title = playing.name;
        player_->play({track}, 0);
    }

    sivaro::FakeOnlineService online_;
    sivaro::ManualSleeper sleeper_;
};
