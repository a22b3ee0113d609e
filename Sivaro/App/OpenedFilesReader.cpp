#include "App/OpenedFilesReader.h"

#include "Data/ReferenceDate.h"

#include <QFutureWatcher>
#include <QtConcurrent>

namespace sivaro {

OpenedFilesReader::OpenedFilesReader(ReadTrack readTrack, QObject* parent)
    : QObject(parent)
    , readTrack_(std::move(readTrack))
{
}

OpenedFilesReader::~OpenedFilesReader() = default;

void OpenedFilesReader::read(const QStringList& files)
{
    pending_.push_back(std::make_unique<Batch>(Batch {.files = files, .tracks = std::nullopt}));
    Batch* batch = pending_.back().get();
    auto* watcher = new QFutureWatcher<QList<Track>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, batch] {
        batch->tracks = watcher->result();
        watcher->deleteLater();
        deliverReady();
    });
    watcher->setFuture(QtConcurrent::run([readTrack = readTrack_, files] {
        QList<Track> tracks;
        for (const QString& file : files) {
            if (std::optional<Track> track = readTrack(file, ReferenceDate::now()))
                tracks.append(std::move(*track));
        }
        return tracks;
    }));
}

void OpenedFilesReader::deliverReady()
{
    while (!pending_.empty() && pending_.front()->tracks) {
        const std::unique_ptr<Batch> batch = std::move(pending_.front());
        pending_.pop_front();
        emit batchRead(batch->files, *batch->tracks);
    }
}

}  // namespace sivaro
