#pragma once

#include "Online/CloudModels.h"
#include "Online/ServerModels.h"

#include <QList>

namespace sivaro {

// The fixed sample catalogue of the preview service and the few samples of a preview store.
// Addresses use reserved example host names; every name is invented.
struct PreviewSamples {
    QList<CloudTrack> tracks;
    QList<CloudCollection> collections;
    QList<RadioStation> vietnamStations;
    QList<RadioStation> popularStations;
    QList<ServerAlbum> albums;
    QList<ServerArtist> artists;
    QList<ServerPlaylist> playlists;
    QList<ServerSong> songs;

    static PreviewSamples make();

    // The home built from the samples: every track and collection, two moods, two mode rows.
    CloudHome home() const;

    // A preview store's single track, station and account.
    static CloudHome storeHome();
    static RadioStation storeStation();
    static ServerAccount storeAccount();
};

}  // namespace sivaro
