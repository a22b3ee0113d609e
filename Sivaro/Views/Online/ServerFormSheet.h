#pragma once

#include "Online/OnlineService.h"

#include <QDialog>
#include <QPointer>

#include <qcoro/qcorotask.h>

class IconButton;
class QLineEdit;
class QPushButton;
class SChip;
class SToggle;

namespace sivaro {

class OnlineWarningBanner;
class PlainLabel;
class ServerFormField;
class ServerSaveButton;

// The form through which the user adds a media server. It asks the service to add the account
// and shows why an attempt failed; it stores nothing itself. Its presenter closes it: Cancel,
// Escape and the window's close box only emit dismissed(), as does a successful add after
// added(). The add request is not tied to the sheet: a sheet closed while it runs stays alive
// (hidden) until the answer, still reports a success, and then deletes itself.
class ServerFormSheet : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 460;

    explicit ServerFormSheet(OnlineService& online, QWidget* parent = nullptr);

    // The text of the error line for a failed add.
    static QString problemMessage(const ServerProblem& problem);

    // The address as typed begins with "http://", in any letter case, after trimming.
    [[nodiscard]] bool looksLikeHttp() const;
    [[nodiscard]] bool canSubmit() const;
    [[nodiscard]] bool busy() const { return busy_; }
    [[nodiscard]] ServerType type() const { return type_; }
    [[nodiscard]] bool showsPassword() const;
    // The text of the error line; empty while none is shown.
    [[nodiscard]] QString errorMessage() const;

    // For the presenter: hides the sheet and lets it go once no request runs any more.
    void closeSheet();

    // Cancel, Escape and the close box ask the presenter.
    void reject() override;

    [[nodiscard]] QLineEdit* nameField() const { return name_; }
    [[nodiscard]] QLineEdit* addressField() const { return address_; }
    [[nodiscard]] QLineEdit* usernameField() const { return username_; }
    [[nodiscard]] QLineEdit* passwordField() const { return password_; }
    [[nodiscard]] SChip* chip(ServerType type) const;
    [[nodiscard]] SToggle* allowHttpSwitch() const { return allowHttp_; }
    [[nodiscard]] OnlineWarningBanner* banner() const { return banner_; }
    [[nodiscard]] IconButton* eyeButton() const { return eye_; }
    [[nodiscard]] QWidget* errorRow() const { return errorRow_; }
    [[nodiscard]] QPushButton* cancelButton() const { return cancel_; }
    [[nodiscard]] ServerSaveButton* saveButton() const { return save_; }

signals:
    void added(const ServerAccount& account);
    void dismissed();

private:
    struct Request {
        ServerType type;
        QString name;
        QString url;
        QString username;
        QString password;
        bool allowCleartext;
    };

    static QCoro::Task<> submitTask(QPointer<ServerFormSheet> sheet, OnlineService* online, Request request);

    void buildHeader();
    void buildProtocol();
    ServerFormField* addField(const QString& title, QLineEdit* input);
    void buildPassword();
    void buildErrorRow();
    void buildButtons();

    void setType(ServerType type);
    void setAllowCleartext(bool allow);
    void toggleShowPassword();
    void submit();
    void finish(const OnlineService::AddServerResult& result);
    void sync();

    OnlineService& online_;
    ServerType type_ = ServerType::subsonic;
    bool allowCleartext_ = false;
    bool busy_ = false;
    bool closed_ = false;

    SChip* subsonic_ = nullptr;
    SChip* jellyfin_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* address_ = nullptr;
    SToggle* allowHttp_ = nullptr;
    OnlineWarningBanner* banner_ = nullptr;
    QLineEdit* username_ = nullptr;
    QLineEdit* password_ = nullptr;
    IconButton* eye_ = nullptr;
    QWidget* errorRow_ = nullptr;
    PlainLabel* errorText_ = nullptr;
    QPushButton* cancel_ = nullptr;
    ServerSaveButton* save_ = nullptr;
};

}  // namespace sivaro
