/*
 * Fills a scrolled column with a title, a card for each topic and a support button. The topic list
 * drives the texts: the constructor derives two translation keys from each entry, and section()
 * looks them up.
 */
#include "Views/Settings/HelpView.h"

#include "App/AppModel.h"
#include "App/MacAboutLinks.h"
#include "Data/L10n.h"
#include "Views/Components/Card.h"
#include "Views/Components/PlainLabel.h"
#include "Views/Components/Theme.h"
#include "Views/Settings/CentredColumn.h"

#include <QPushButton>
#include <QVBoxLayout>

using sivaro::L;

const QStringList& HelpView::topics()
{
    // The entries are parts of translation keys, not shown texts, so a new topic also needs its
    // title and body translated.
    static const QStringList topics {QStringLiteral("spatial"), QStringLiteral("library"), QStringLiteral("system"),
        QStringLiteral("online"), QStringLiteral("server"), QStringLiteral("shortcuts"),
        QStringLiteral("troubleshooting")};
    return topics;
}

HelpView::HelpView(sivaro::AppModel& model, QWidget* parent)
    : QScrollArea(parent)
{
    auto* column = new CentredColumn(kMaxColumnWidth, 28, 18);
    QVBoxLayout* items = column->items();
    items->addWidget(new PlainLabel(L("mac_help_title"), SV::title(), SC::text(), column));
    for (const QString& topic : topics()) {
        // "spatial" gives "mac_help_spatial_title" and "mac_help_spatial_body".
        const QString key = QStringLiteral("mac_help_") + topic;
        items->addWidget(section(key + QStringLiteral("_title"), key + QStringLiteral("_body")));
    }
    auto* contact = new QPushButton(L("mac_contact_support"), column);
    contact->setDefault(true);
    // The model is captured by reference and used at the click, so it must outlive this view.
    connect(contact, &QPushButton::clicked, this,
        [&model] { sivaro::MacAboutLinks::contact(model.links(), model.version()); });
    items->addWidget(contact, 0, Qt::AlignLeft);
    column->install(*this);
}

QWidget* HelpView::section(const QString& titleKey, const QString& bodyKey)
{
    // Has no parent until the constructor adds it to the column's items.
    auto* card = new Card(16);
    card->layout()->setSpacing(7);
    card->layout()->addWidget(new PlainLabel(L(titleKey), SV::section(), SC::accent(), card));
    card->layout()->addWidget((new PlainLabel(L(bodyKey), SV::body(), SC::textMuted(), card))->wrapping());
    return card;
}
