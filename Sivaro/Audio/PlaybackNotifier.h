#pragma once

#include <QObject>

namespace sivaro {

// What views redraw from: a player emits these after the matching change. Main thread only.
class PlaybackNotifier : public QObject {
    Q_OBJECT

signals:
    // The entries, the current entry (and with it the duration), shuffle or repeat changed.
    void queueChanged();
    void isPlayingChanged();
    void positionMsChanged();
    void volumeChanged();
    void headphonesChanged();
};

}  // namespace sivaro
