#pragma once

#include "Online/LoadState.h"

#include <QStackedWidget>

#include <functional>

class EmptyState;

namespace sivaro {

// One online load in its four looks: a spinner while loading, the failure with its message and
// a retry button, the empty state, and the page's own content. It keeps no state of the load:
// the page calls show() with the state it holds after every change.
class OnlineLoadView : public QStackedWidget {
    Q_OBJECT
public:
    static constexpr int kMinLoadingHeight = 220;

    enum class Look { loading, failed, empty, content };

    OnlineLoadView(const QString& emptyIcon, const QString& emptyTitle, const QString& emptyDesc,
                   QWidget* parent = nullptr);

    void showLoading();
    // The message shows exactly as it came, as plain text.
    void showFailed(const QString& message);
    void showEmpty();
    // For a page whose empty title names what was looked for.
    void setEmptyTitle(const QString& title);
    // Shows `content`, taking it over; the previous content is deleted unless it is the same
    // widget, so a page that updates its content in place keeps its scroll position.
    void showContent(QWidget* content);

    [[nodiscard]] Look look() const { return look_; }
    // The content widget last shown, or null.
    [[nodiscard]] QWidget* content() const { return content_; }
    // The failure page (null until a failure was shown), for its button and texts.
    [[nodiscard]] EmptyState* failure() const { return failure_; }

    // The shown page's sizes alone: the spinner's minimum must not hold a short content up.
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

signals:
    void retry();

private:
    void present(Look look, QWidget* page);
    // Out of the stack at once, deleted once the event that may be running in it has ended.
    void retire(QWidget* page);

    QWidget* loading_;
    QString emptyIcon_;
    QString emptyTitle_;
    QString emptyDesc_;
    EmptyState* empty_;
    EmptyState* failure_ = nullptr;
    QString failureMessage_;
    QWidget* content_ = nullptr;
    Look look_ = Look::loading;
};

// Shows `state` on `view`: `build(value, current)` makes (or updates and returns) the content
// widget for a loaded value that `isEmpty` does not call empty. Without `isEmpty` no value is
// empty, so an empty list shows the content.
template <typename T, typename Build>
void show(OnlineLoadView& view, const LoadState<T>& state, const std::function<bool(const T&)>& isEmpty, Build&& build)
{
    if (state.isLoading())
        view.showLoading();
    else if (state.isFailed())
        view.showFailed(state.message());
    else if (isEmpty && isEmpty(state.value()))
        view.showEmpty();
    else
        view.showContent(build(state.value(), view.content()));
}

}  // namespace sivaro
