#include "Views/Online/KeyedTask.h"

namespace sivaro {

// The generation lives beside the task rather than in it, so that a token can still be asked
// after the task (and the page holding it) is gone.
struct KeyedTask::Token::Shared {
    quint64 generation = 0;
    bool ended = false;
};

KeyedTask::Token::Token(QPointer<QObject> owner, std::shared_ptr<const Shared> shared, quint64 generation)
    : owner_(std::move(owner))
    , shared_(std::move(shared))
    , generation_(generation)
{
}

bool KeyedTask::Token::alive() const
{
    return owner_ && shared_ && !shared_->ended && shared_->generation == generation_;
}

KeyedTask::KeyedTask(QObject* owner, Run run)
    : owner_(owner)
    , run_(std::move(run))
    , shared_(std::make_shared<Token::Shared>())
{
}

KeyedTask::~KeyedTask()
{
    // The page's members go before its QObject base clears the QPointer, so a run that resumed
    // during the page's destruction would still see a live owner; this flag covers that gap.
    shared_->ended = true;
}

void KeyedTask::setKey(const QString& key)
{
    if (key_ == key)
        return;
    key_ = key;
    ++shared_->generation;
    // The run's frame owns itself once its Task is discarded and is freed when it ends.
    run_(Token(owner_, shared_, shared_->generation));
}

void KeyedTask::cancel()
{
    key_.reset();
    ++shared_->generation;
}

quint64 KeyedTask::generation() const
{
    return shared_->generation;
}

}  // namespace sivaro
