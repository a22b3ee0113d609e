#pragma once

#include "Views/Library/LibraryResults.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

namespace sivaro {

// The library screen's search as the user types: a short pause after the last change, then the
// matching off the main thread over copies of the library. A result is published only when no
// newer search has started since, so a slow matching never overwrites a newer query's result.
class LibrarySearch : public QObject {
    Q_OBJECT

public:
    // The library as it stands when the pause ends.
    using Source = std::function<LibraryResults()>;
    // Runs on a worker thread; replaceable so that tests can make one search slower than another.
    using Matcher = std::function<LibraryResults(const LibraryResults&, const QString&)>;

    static constexpr std::chrono::milliseconds kPause {120};

    explicit LibrarySearch(Source source, QObject* parent = nullptr);

    void setMatcher(Matcher matcher) { matcher_ = std::move(matcher); }

    // Supersedes any search under way. A query that folds to nothing clears the results at
    // once and emits cleared().
    void start(const QString& query);
    [[nodiscard]] const std::optional<LibraryResults>& results() const { return results_; }
    // Folds the library's texts in the background, so the first search after a change of the
    // library does not wait for it.
    void prepare();
    // Whether a search has started that has not published yet.
    [[nodiscard]] bool pending() const { return pending_; }
    // Rises with every publication.
    [[nodiscard]] quint64 version() const { return version_; }

signals:
    void resultsChanged();
    void cleared();

private:
    void run();

    Source source_;
    Matcher matcher_ = &LibraryResults::matching;
    QTimer pause_ {this};
    QString folded_;
    quint64 generation_ = 0;
    bool pending_ = false;
    quint64 version_ = 0;
    std::optional<LibraryResults> results_;
};

}  // namespace sivaro
