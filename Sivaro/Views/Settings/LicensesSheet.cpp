/*
 * Shows a licence text in a window-modal dialog. The constructor fills a read-only field from
 * licenseText(), which reads and checks the file and returns a translated message on failure, so
 * the dialog needs no error path of its own.
 */
#include "Views/Settings/LicensesSheet.h"

#include "Data/L10n.h"
#include "Views/Components/PlainLabel.h"
#include "Views/Components/Theme.h"
#include "Views/Settings/SettingsRows.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QVBoxLayout>

namespace sivaro {

QString LicensesSheet::licenseText(const QString& resource)
{
    // A folder opens and reads as empty: only a file counts.
    QFile file(resource);
    if (!QFileInfo(resource).isFile() || !file.open(QIODevice::ReadOnly))
        return L("licenses_unavailable");
    const QByteArray bytes = file.readAll();
    // readAll() has no way to report a failure and may return only part of the file, so the error
    // state is checked separately.
    if (file.error() != QFileDevice::NoError)
        return L("licenses_unavailable");
    // Stateless: the whole file is one piece, so a sequence cut at its end is an error too.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() returns a lazy object, and the conversion to QString does the decoding. With auto
    // here, hasError() would be asked before anything was decoded.
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return L("licenses_unavailable");
    return text;
}

LicensesSheet::LicensesSheet(const QString& resource, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("licensesSheet"));
    setWindowTitle(L("licenses_title"));
    setWindowModality(Qt::WindowModal);
    setFixedSize(kSize);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, SC::background());
    setPalette(palette);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    column->addWidget(new PlainLabel(L("licenses_title"), SV::section(), SC::text(), this));

    auto* text = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("licenseText"));
    text->setReadOnly(true);
    // Must follow setReadOnly(), which sets interaction flags of its own and would drop the
    // keyboard selection.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(11);
    text->setFont(mono);
    text->setPlainText(licenseText(resource));
    // The stretch gives the text the height that the title and the button row leave over.
    column->addWidget(text, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* close = new QPushButton(L("action_close"), this);
    close->setObjectName(QStringLiteral("close"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(close);
    column->addLayout(buttons);
}

}  // namespace sivaro
