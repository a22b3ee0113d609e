#pragma once

#include "Online/LoadState.h"
#include "Views/Online/KeyedTask.h"
#include "Views/Online/SearchRule.h"

#include <QObject>
#include <QString>

#include <functional>
#include <utility>

namespace sivaro {

// An online search under the one search rule: text too short to send gives an empty result at
// once; otherwise the result turns to `loading`, and after a pause in typing the service is
// asked. A newer text, or a retry, drops the answer of the search before it, also when that
// answer arrives after the newer one. The page owns the result: it is handed to `store`.
template <typename T>
class DebouncedSearch {
public:
    using Load = std::function<QCoro::Task<LoadState<T>>(QString trimmed)>;
    using Store = std::function<void(LoadState<T>)>;

    DebouncedSearch(QObject* owner, Load load, Store store, SearchRule::Sleeper sleeper = SearchRule::timerSleeper())
        : load_(std::move(load))
        , store_(std::move(store))
        , sleeper_(std::move(sleeper))
        , task_(owner, [this](KeyedTask::Token token) { return run(token, sending_, load_, store_, sleeper_); })
    {
    }

    // Call from the page's sync() with the query as typed and the retry counter. Stores only on
    // a change: an empty result when the text falls under the minimum, `loading` when a new
    // search starts, then its answer.
    // A scope (the account searched, say) joins the key: the same text in another scope is a
    // new search.
    void update(const QString& query, int retryToken, const QString& scope = {})
    {
        const QString text = SearchRule::trimmed(query);
        if (SearchRule::tooShort(text)) {
            if (!task_.key())
                return;
            task_.cancel();
            store_(LoadState<T>::ok(T{}));
            return;
        }
        sending_ = text;
        const QString key = SearchRule::key(text, retryToken);
        task_.setKey(scope.isEmpty() ? key : scope + u'|' + key);
    }

    // Drops the running search's answer; the next update searches again even with the same key.
    void restart() { task_.cancel(); }

private:
    static QCoro::Task<> run(KeyedTask::Token token, QString text, Load load, Store store, SearchRule::Sleeper sleep)
    {
        store(LoadState<T>::loading());
        co_await sleep(SearchRule::kPause);
        if (!token.alive())
            co_return;
        LoadState<T> answer = co_await load(text);
        if (!token.alive())
            co_return;
        store(std::move(answer));
    }

    Load load_;
    Store store_;
    SearchRule::Sleeper sleeper_;
    QString sending_;
    KeyedTask task_;
};

}  // namespace sivaro
