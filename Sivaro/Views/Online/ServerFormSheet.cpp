/*
 * Collects a media server's details, sends them to the online service and turns the answer into a
 * signal or an error line. The constructor stacks the rows from top to bottom; after that, edits,
 * chips and switches change a small state and call sync, which brings the controls and the
 * window's height in line with it. Submitting copies the input into a coroutine that can outlive
 * the sheet, and its answer comes back through finish. Closing is split in two: reject only asks,
 * while closeSheet hides the sheet and decides when it may be deleted.
 */
#include "Views/Online/ServerFormSheet.h"

#include "Data/L10n.h"
#include "Views/Components/IconButton.h"
#include "Views/Components/SChip.h"
#include "Views/Components/SToggle.h"
#include "Views/Components/SectionLabel.h"
#include "Views/Components/SymbolView.h"
#include "Views/Components/Theme.h"
#include "Views/Online/OnlineWarningBanner.h"
#include "Views/Online/PlainLabel.h"
#include "Views/Online/ServerFormField.h"
#include "Views/Online/ServerSaveButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sivaro {

namespace {
constexpr int kPadding = 24;
constexpr int kSpacing = 14;
constexpr int kButtonHeight = 36;
constexpr int kCancelPadding = 14;
constexpr qreal kPlaceholderOpacity = 0.7;

// A frameless input on the field's own box: the box is the field's look.
QLineEdit* input(QWidget* parent, const QString& placeholder = {})
{
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    // The field's box is its background; the style would otherwise fill the input's own.
    edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; padding: 0; }"));
    edit->setFont(SV::body());
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, Qt::transparent);
    p.setColor(QPalette::Text, SC::text());
    p.setColor(QPalette::PlaceholderText, SC::withAlpha(SC::textMuted(), kPlaceholderOpacity));
    edit->setPalette(p);
    edit->setPlaceholderText(placeholder);
    return edit;
}

QString trimmed(const QLineEdit* edit) { return edit->text().trimmed(); }
} // namespace

ServerFormSheet::ServerFormSheet(OnlineService& online, QWidget* parent)
    : QDialog(parent)
    , online_(online)
{
    setWindowTitle(L("server_form_title"));
    setWindowModality(Qt::WindowModal);
    QPalette p = palette();
    p.setColor(QPalette::Window, SC::surface());
    setPalette(p);
    setAutoFillBackground(true);

    // This must be installed before the build helpers run: they fetch it through layout() and
    // append to it, so the order of the calls below is the order on screen.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(kSpacing);
    buildHeader();
    buildProtocol();
    name_ = input(this);
    addField(L("server_field_name"), name_);
    address_ = input(this, L("server_field_address_hint"));
    addField(L("server_field_address"), address_);

    auto* switchRow = new QHBoxLayout;
    switchRow->setSpacing(10);
    switchRow->addWidget(new PlainLabel(L("server_allow_http"), SV::bodyMedium(), SC::text(), this));
    allowHttp_ = new SToggle(L("server_allow_http"), SToggle::Size::normal, this);
    // allowCleartext_ holds the choice; the request sets it and sync writes it back to the switch.
    connect(allowHttp_, &SToggle::toggleRequested, this, &ServerFormSheet::setAllowCleartext);
    switchRow->addWidget(allowHttp_);
    switchRow->addStretch(1);
    column->addLayout(switchRow);

    banner_ = new OnlineWarningBanner(L("server_cleartext_warning"), this);
    column->addWidget(banner_);
    username_ = input(this);
    addField(L("server_field_username"), username_);
    buildPassword();
    buildErrorRow();
    buildButtons();

    // Connected once all controls exist, because sync reaches the chips, switch, banner, eye and
    // Save through their pointers.
    for (QLineEdit* edit : {name_, address_, username_, password_})
        connect(edit, &QLineEdit::textChanged, this, &ServerFormSheet::sync);
    // Gives the sheet its first fixed size and leaves Save disabled, since address and username
    // start empty.
    sync();
}

void ServerFormSheet::buildHeader()
{
    auto* header = new QVBoxLayout;
    header->setSpacing(4);
    header->addWidget(new PlainLabel(L("server_form_title"), SV::title(), SC::text(), this));
    auto* subtitle = new PlainLabel(L("server_form_subtitle"), SV::small(), SC::textMuted(), this);
    subtitle->setWrapping(true);
    header->addWidget(subtitle);
    qobject_cast<QVBoxLayout*>(layout())->addLayout(header);
}

void ServerFormSheet::buildProtocol()
{
    auto* group = new QVBoxLayout;
    group->setSpacing(6);
    group->addWidget(new SectionLabel(L("server_type_label").toUpper(), this));
    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    subsonic_ = new SChip(L("server_type_subsonic"), {}, true, this);
    jellyfin_ = new SChip(L("server_type_jellyfin"), {}, false, this);
    connect(subsonic_, &SChip::clicked, this, [this] { setType(ServerType::subsonic); });
    connect(jellyfin_, &SChip::clicked, this, [this] { setType(ServerType::jellyfin); });
    chips->addWidget(subsonic_);
    chips->addWidget(jellyfin_);
    chips->addStretch(1);
    group->addLayout(chips);
    qobject_cast<QVBoxLayout*>(layout())->addLayout(group);
}

// Wraps an input in a titled box at the end of the column. The field is returned so that a caller
// can put more beside the input, as the password row does with its eye button.
ServerFormField* ServerFormSheet::addField(const QString& title, QLineEdit* edit)
{
    auto* field = new ServerFormField(title, this);
    field->box()->addWidget(edit);
    layout()->addWidget(field);
    return field;
}

void ServerFormSheet::buildPassword()
{
    password_ = input(this);
    password_->setEchoMode(QLineEdit::Password);
    ServerFormField* field = addField(L("server_field_password"), password_);
    eye_ = new IconButton(QStringLiteral("eye"), L("server_show_password"), 13, false, this);
    // Reachable by Tab but not focused by a click, so clicking the eye leaves the cursor in the
    // password input.
    eye_->setFocusPolicy(Qt::TabFocus);
    connect(eye_, &IconButton::clicked, this, &ServerFormSheet::toggleShowPassword);
    field->box()->addWidget(eye_);
}

void ServerFormSheet::buildErrorRow()
{
    errorRow_ = new QWidget(this);
    auto* row = new QHBoxLayout(errorRow_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* icon = new SymbolView(QStringLiteral("exclamationmark.circle.fill"), 14, SC::destructive(), errorRow_);
    row->addWidget(icon, 0, Qt::AlignTop);
    errorText_ = new PlainLabel({}, SV::small(), SC::destructive(), errorRow_);
    errorText_->setWrapping(true);
    errorText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(errorText_, 1);
    // Hidden until finish has a problem to show; errorMessage relies on this flag.
    errorRow_->hide();
    layout()->addWidget(errorRow_);
}

void ServerFormSheet::buildButtons()
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 4, 0, 0);
    row->setSpacing(10);
    row->addStretch(1);
    cancel_ = new QPushButton(L("server_cancel"), this);
    // Dialog buttons take Return while focused; only Save may.
    cancel_->setAutoDefault(false);
    cancel_->setFlat(true);
    cancel_->setFont(SV::bodyMedium());
    cancel_->setFixedHeight(kButtonHeight);
    cancel_->setMinimumWidth(cancel_->fontMetrics().horizontalAdvance(cancel_->text()) + 2 * kCancelPadding);
    cancel_->setCursor(Qt::PointingHandCursor);
    QPalette muted = cancel_->palette();
    muted.setColor(QPalette::ButtonText, SC::textMuted());
    cancel_->setPalette(muted);
    connect(cancel_, &QPushButton::clicked, this, &ServerFormSheet::reject);
    row->addWidget(cancel_);
    save_ = new ServerSaveButton(this);
    // As the default button, Save is pressed by Return from within the inputs.
    save_->setDefault(true);
    connect(save_, &QPushButton::clicked, this, &ServerFormSheet::submit);
    row->addWidget(save_);
    qobject_cast<QVBoxLayout*>(layout())->addLayout(row);
}

// Maps each kind of failure to a localized line. Two kinds carry details: http passes its status
// on, so 502 would appear in the text, and api shows the server's own code.
QString ServerFormSheet::problemMessage(const ServerProblem& problem)
{
    using Kind = ServerProblem::Kind;
    switch (problem.kind) {
    case Kind::http: return L("server_error_http", problem.status);
    // An empty code would leave a blank error line, hence the generic text.
    case Kind::api: return problem.apiCode.isEmpty() ? L("server_error_generic") : problem.apiCode;
    case Kind::invalidUrl: return L("server_error_invalid_url");
    case Kind::cleartext: return L("server_error_cleartext");
    case Kind::badCredentials: return L("server_error_credentials");
    case Kind::notAServer: return L("server_error_not_server");
    case Kind::network: return L("server_error_unreachable");
    case Kind::removed: return L("server_error_removed");
    }
    // Reached only by a value outside the enumerators; with no default label, the compiler can
    // warn when a new kind is not handled.
    return L("server_error_generic");
}

bool ServerFormSheet::looksLikeHttp() const
{
    return trimmed(address_).toLower().startsWith(QLatin1String("http://"));
}

bool ServerFormSheet::canSubmit() const
{
    // Name and password may be empty. The busy test keeps a second request from starting while one
    // runs.
    return !busy_ && !trimmed(address_).isEmpty() && !trimmed(username_).isEmpty();
}

bool ServerFormSheet::showsPassword() const { return password_->echoMode() == QLineEdit::Normal; }

// isHidden reads the row's own flag, so a message stays readable even while the sheet itself is
// not on screen; isVisible would not give that.
QString ServerFormSheet::errorMessage() const { return errorRow_->isHidden() ? QString() : errorText_->text(); }

SChip* ServerFormSheet::chip(ServerType type) const { return type == ServerType::subsonic ? subsonic_ : jellyfin_; }

void ServerFormSheet::setType(ServerType type)
{
    type_ = type;
    sync();
}

void ServerFormSheet::setAllowCleartext(bool allow)
{
    allowCleartext_ = allow;
    sync();
}

void ServerFormSheet::toggleShowPassword()
{
    // Only the echo changes: the typed text stays in the one input.
    password_->setEchoMode(showsPassword() ? QLineEdit::Password : QLineEdit::Normal);
    sync();
}

// Leaves out the base call on purpose of the contract: QDialog routes Escape and the close box
// here, and the sheet stays open until the presenter calls closeSheet.
void ServerFormSheet::reject() { emit dismissed(); }

void ServerFormSheet::closeSheet()
{
    closed_ = true;
    // Calls the base version directly, since this class's own reject would just emit dismissed
    // again and hide nothing.
    QDialog::reject();
    // With a request running, deletion is left to finish, which sees closed_ and does it after the
    // answer.
    if (!busy_)
        deleteLater();
}

void ServerFormSheet::submit()
{
    if (!canSubmit())
        return;
    // Set before the task starts: a coroutine runs at once up to its first suspension, so a prompt
    // answer could reach finish inside this call, and setting the flag afterwards would leave the
    // sheet busy for good.
    busy_ = true;
    errorText_->clear();
    errorRow_->hide();
    sync();
    // The request is a snapshot, so later edits do not touch it. The password goes untrimmed
    // because spaces may belong to it.
    submitTask(QPointer(this), &online_,
        Request { type_, trimmed(name_), trimmed(address_), trimmed(username_), password_->text(), allowCleartext_ });
}

// Static, with its parameters held by value in the coroutine frame, so nothing here depends on the
// sheet while it waits. Dropping the returned task does not cancel it.
QCoro::Task<> ServerFormSheet::submitTask(QPointer<ServerFormSheet> sheet, OnlineService* online, Request request)
{
    // The call is made in a statement of its own: GCC 12 destroys the temporaries of a call
    // made inside co_await twice.
    QCoro::Task<OnlineService::AddServerResult> pending = online->addServer(
        request.type, request.name, request.url, request.username, request.password, request.allowCleartext);
    const OnlineService::AddServerResult result = co_await pending;
    // The pointer is null if the sheet was destroyed during the wait, for example along with its
    // parent; the answer is then dropped.
    if (sheet)
        sheet->finish(result);
}

void ServerFormSheet::finish(const OnlineService::AddServerResult& result)
{
    // Cleared before the signals, so that a closeSheet called from a slot can schedule the
    // deletion itself.
    busy_ = false;
    // Slots on added or dismissed may delete the sheet, so this pointer is tested after each
    // before a member is used again.
    const QPointer self(this);
    if (const auto* problem = std::get_if<ServerProblem>(&result)) {
        errorText_->setText(problemMessage(*problem));
        errorRow_->show();
    } else {
        emit added(std::get<ServerAccount>(result));
        if (self)
            emit dismissed();
    }
    if (!self)
        return;
    sync();
    // Covers a sheet closed while the request ran. If closeSheet has already scheduled the
    // deletion from a slot, a second deleteLater does no harm.
    if (closed_)
        deleteLater();
}

// Derives what the controls show from the state and the typed text. It can be called at any time
// after construction, and any new state that shows on the form should be applied here.
void ServerFormSheet::sync()
{
    subsonic_->setSelected(type_ == ServerType::subsonic);
    jellyfin_->setSelected(type_ == ServerType::jellyfin);
    allowHttp_->setOn(allowCleartext_);
    // The warning appears for the switch or for a typed http address, whichever comes first.
    banner_->setVisible(allowCleartext_ || looksLikeHttp());
    const bool shown = showsPassword();
    eye_->setSymbol(shown ? QStringLiteral("eye.slash") : QStringLiteral("eye"));
    eye_->setLabel(shown ? L("server_hide_password") : L("server_show_password"));
    save_->setBusy(busy_);
    save_->setEnabled(canSubmit());
    // Banner and error row may just have been shown or hidden; activating the layout brings its
    // measurements up to date before they are read.
    layout()->activate();
    // Wrapped texts get taller as they get narrower, so the height is asked for at the fixed
    // width, 460, where the layout supports that.
    const QSize fitted(kWidth, layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(kWidth)
                                                              : layout()->totalSizeHint().height());
    // A fixed size is an equal minimum and maximum, so both are compared. Typing that changes no
    // height then causes no resize, while a new error row makes the sheet grow.
    if (fitted != minimumSize() || fitted != maximumSize())
        setFixedSize(fitted);
}

}  // namespace sivaro
