#pragma once

#include "Online/ServerModels.h"
#include "Views/Online/SearchRule.h"
#include "Views/Online/ServerFormSheet.h"
#include "Views/Online/ServerRoute.h"

#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <optional>

class EmptyState;
class QStackedWidget;

namespace sivaro {

class AppModel;
class OnlineService;
class ServerBrowser;

// The online screen's media-server tab: the empty state while no server is added, else the
// browser of the active server, or the top page of the stack it opened. It keeps only view
// state; the accounts and the data saver belong to the service and are read back on every
// announcement. Only the top page of the stack exists: a page that comes back is built anew.
class ServerView : public QWidget {
    Q_OBJECT
public:
    ServerView(AppModel& model, OnlineService& online, QWidget* parent = nullptr);
    // The sleeper paces the browser's search (tests release it by hand).
    ServerView(AppModel& model, OnlineService& online, SearchRule::Sleeper sleeper, QWidget* parent = nullptr);

    // The chosen account while it exists, else the first one, else none.
    [[nodiscard]] std::optional<ServerAccount> activeServer() const;
    [[nodiscard]] const std::optional<QString>& selectedServerId() const { return selectedServerId_; }
    [[nodiscard]] const QList<ServerRoute>& detailStack() const { return detailStack_; }

    [[nodiscard]] EmptyState* emptyState() const { return empty_; }
    [[nodiscard]] ServerBrowser* browser() const { return browser_; }
    // The top page of the stack, or null while the browser shows.
    [[nodiscard]] QWidget* detailPage() const { return detailPage_; }
    // The open add-server sheet, or null.
    [[nodiscard]] ServerFormSheet* sheet() const { return sheet_; }
    // The open removal alert, or null.
    [[nodiscard]] QMessageBox* removalAlert() const { return alert_; }

    void chooseServer(const QString& id);
    void openSheet();
    void openRemovalAlert();
    void push(const ServerRoute& route);
    void pop();

private:
    void onAdded(const ServerAccount& account);
    void closeSheet(ServerFormSheet* sheet);
    void remove(const QString& id);
    void showTop(bool reload);
    QWidget* buildPage(const ServerAccount& account, const ServerRoute& route);
    void sync();

    AppModel& model_;
    OnlineService& online_;
    std::optional<QString> selectedServerId_;
    QList<ServerRoute> detailStack_;

    QStackedWidget* stack_;
    EmptyState* empty_;
    ServerBrowser* browser_;
    QWidget* detailHost_;
    QWidget* detailPage_ = nullptr;
    QPointer<ServerFormSheet> sheet_;
    QPointer<QMessageBox> alert_;
};

}  // namespace sivaro
