#pragma once

#include "Online/LoadState.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace sivaro {

// A page's load, tied to a key that names what it loads. A new key starts a new run and
// leaves the old one to finish unheard: QCoro cannot cancel, so "cancelled" means "of an older
// generation". The run checks its token after every co_await and stores nothing once the
// token has died, so only the newest key's answer reaches the page, and nothing reaches a page
// that has been deleted. Main thread only.
class KeyedTask {
public:
    // What a run carries across its suspensions instead of the page's `this`.
    class Token {
    public:
        // The owner still exists and no newer key (or cancel) has come since this run began.
        [[nodiscard]] bool alive() const;
        [[nodiscard]] quint64 generation() const { return generation_; }

    private:
        friend class KeyedTask;
        struct Shared;
        Token(QPointer<QObject> owner, std::shared_ptr<const Shared> shared, quint64 generation);

        QPointer<QObject> owner_;
        std::shared_ptr<const Shared> shared_;
        quint64 generation_ = 0;
    };

    // Returns the started run. Make it a plain lambda that calls a free coroutine with
    // by-value parameters: a coroutine lambda's captures die with the lambda, not with the run.
    using Run = std::function<QCoro::Task<>(Token)>;

    // `owner` is the page that the runs write to; `run` starts one load for the current key.
    KeyedTask(QObject* owner, Run run);
    ~KeyedTask();
    KeyedTask(const KeyedTask&) = delete;
    KeyedTask& operator=(const KeyedTask&) = delete;

    // Starts a run when the key differs from the last one given (the first key always starts
    // one); the same key again restarts nothing.
    void setKey(const QString& key);
    // Drops the running load's answer and forgets the key, so the next setKey starts anew.
    void cancel();

    [[nodiscard]] const std::optional<QString>& key() const { return key_; }
    [[nodiscard]] quint64 generation() const;

private:
    QPointer<QObject> owner_;
    Run run_;
    std::shared_ptr<Token::Shared> shared_;
    std::optional<QString> key_;
};

// The usual run of a page: `store` gets `loading` at once, then the answer if the run is still
// wanted when it comes. `answer` is the service's call, already under way; `store` may use the
// page freely, as the token has checked that the page still exists.
template <typename T, typename Store>
QCoro::Task<> storeAnswer(KeyedTask::Token token, QCoro::Task<LoadState<T>> answer, Store store)
{
    store(LoadState<T>::loading());
    LoadState<T> state = co_await answer;
    if (token.alive())
        store(std::move(state));
}

// A run with nothing to load.
inline QCoro::Task<> noLoad()
{
    co_return;
}

}  // namespace sivaro
