/*
 * Turns typed text into published results: start() folds the query and restarts the pause, run()
 * matches on a worker thread, and the continuation publishes on this object's thread.
 */
#include "Views/Library/LibrarySearch.h"

#include "Data/TextHelpers.h"
#include "Views/Library/FoldedLibrary.h"

#include <QtConcurrent/QtConcurrentRun>

namespace sivaro {

LibrarySearch::LibrarySearch(Source source, QObject* parent)
    : QObject(parent)
    , source_(std::move(source))
{
    pause_.setSingleShot(true);
    pause_.setInterval(kPause);
    pause_.setTimerType(Qt::PreciseTimer);
    connect(&pause_, &QTimer::timeout, this, &LibrarySearch::run);
}

void LibrarySearch::start(const QString& query)
{
    // Raised even for an empty query, so a matching still running finds its number outdated and is
    // dropped.
    ++generation_;
    folded_ = foldForSearch(query.trimmed());
    if (folded_.isEmpty()) {
        pause_.stop();
        pending_ = false;
        const bool had = results_.has_value();
        results_.reset();
        ++version_;
        if (had)
            emit resultsChanged();
        emit cleared();
        return;
    }
    pending_ = true;
    pause_.start();
}

void LibrarySearch::prepare()
{
    (void)QtConcurrent::run([library = source_()] { FoldedLibrary::of(library); });
}

void LibrarySearch::run()
{
    const quint64 generation = generation_;
    // source_() is evaluated here, on the calling thread; only the matching runs on the worker.
    QtConcurrent::run(matcher_, source_(), folded_).then(this, [this, generation](const LibraryResults& found) {
        if (generation != generation_)
            return;
        pending_ = false;
        results_ = found;
        ++version_;
        emit resultsChanged();
    });
}

}  // namespace sivaro
