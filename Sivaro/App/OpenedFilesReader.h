#pragma once

#include "Data/Track.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace sivaro {

// Reads the tags of batches of opened files off the main thread, one worker per batch reading
// its files one after the other, and hands each batch back on the main thread in the order the
// batches arrived: a small batch opened after a large one waits for it, so the files form the
// queue in the order they were handed over.
class OpenedFilesReader : public QObject {
    Q_OBJECT

public:
    // Reads one file as a track with the given date added; called on a worker thread.
    using ReadTrack = std::function<std::optional<Track>(const QString& path, double dateAdded)>;

    explicit OpenedFilesReader(ReadTrack readTrack, QObject* parent = nullptr);
    ~OpenedFilesReader() override;

    void read(const QStringList& files);

signals:
    // The tracks that could be read, in the order of the files.
    void batchRead(const QStringList& files, const QList<Track>& tracks);

private:
    struct Batch {
        QStringList files;
        std::optional<QList<Track>> tracks;
    };

    void deliverReady();

    ReadTrack readTrack_;
    // Batches not yet handed back, oldest first; shared with the workers' completions by
    // address, which stays put in a deque of unique pointers.
    std::deque<std::unique_ptr<Batch>> pending_;
};

}  // namespace sivaro
