/*
 * Builds the about rows of the settings page from the model's current values and the links in
 * MacAboutLinks. The constructor stores the model, the optional service and the licences callback,
 * then rebuild() calls fill() with an empty column. fill() passes each row through one local
 * helper that names it and sets it apart from the row before. Two rows depend on what is there:
 * the update check needs a service, the engine rate a renderer that reports more than zero.
 */
#include "Views/Settings/SettingsAboutGroup.h"

#include "App/AppModel.h"
#include "App/MacAboutLinks.h"
#include "Bridge/SVRenderer.h"
#include "Data/L10n.h"
#include "Online/OnlineFiles.h"
#include "Views/Components/PlainLabel.h"
#include "Views/Components/Theme.h"
#include "Views/Online/SettingsUpdateRow.h"
#include "Views/Settings/SettingsRows.h"

#include <QLabel>
#include <QVBoxLayout>

namespace sivaro {

SettingsAboutGroup::SettingsAboutGroup(
    AppModel& model, OnlineService* online, std::function<void()> showLicenses, QWidget* parent)
    : SettingsGroup(L("settings_about"), parent)
    , model_(model)
    , online_(online)
    , showLicenses_(std::move(showLicenses))
{
    setObjectName(QStringLiteral("aboutGroup"));
    // Called here and not in the base constructor, where the virtual call could not yet reach this
    // class's fill().
    rebuild();
}

void SettingsAboutGroup::fill(QWidget* body, QVBoxLayout* rows)
{
    const auto value = [body](const QString& shown) { return new PlainLabel(shown, SV::body(), SC::textMuted(), body); };
    const auto add = [rows, body](QWidget* row, const char* name) {
        // The divider goes in front of a row, so a row left out leaves no stray line and the last
        // one has none after it.
        if (rows->count() > 0)
            rows->addWidget(SettingsRows::divider(body));
        row->setObjectName(QString::fromLatin1(name));
        rows->addWidget(row);
    };
    // The lambdas that capture links by value copy the opener itself, not this reference, so their
    // copy stays valid after fill() returns.
    const LinkOpener& links = model_.links();

    add(SettingsRows::row(QStringLiteral("info.circle"), L("settings_version"), L("settings_sivaro_3d_spatial_audio_player"),
            value(model_.versionWithBuild()), body),
        "version");
    if (online_)
        add(new SettingsUpdateRow(model_, *online_, body), "updateCheck");
    add(SettingsRows::row(QStringLiteral("person"), L("mac_developer"), std::nullopt,
            value(MacAboutLinks::developerCredit()), body),
        "developer");
    add(SettingsRows::button(QStringLiteral("globe"), L("mac_website"), MacAboutLinks::siteHost(),
            [links] { links.openHttpsUrl(MacAboutLinks::website()); }, body),
        "website");
    add(SettingsRows::button(QStringLiteral("envelope"), L("mac_contact"), MacAboutLinks::supportAddress(),
            [this] { MacAboutLinks::contact(model_.links(), model_.version()); }, body),
        "contact");
    add(SettingsRows::button(QStringLiteral("hand.raised"), L("mac_privacy"), std::nullopt,
            [links] { links.openHttpsUrl(MacAboutLinks::privacy()); }, body),
        "privacy");
    add(SettingsRows::button(QStringLiteral("doc.text"), L("settings_open_source_licenses"),
            L("settings_third_party_libraries_and_attributions"), showLicenses_, body),
        "licenses");
    // Read at the click: reading the folder's place creates it.
    add(SettingsRows::button(QStringLiteral("folder"), L("mac_open_data_folder"), std::nullopt,
            [links] { links.openFolder(OnlineFiles::directory()); }, body),
        "dataFolder");
    add(SettingsRows::button(QStringLiteral("questionmark.circle"), L("mac_help_title"), std::nullopt,
            [this] { model_.openWindow(SivaroWindow::help); }, body),
        "help");
    // No renderer counts as rate 0, which drops the row; 44100 is passed on as 44.1. The rate is
    // read while the rows are made, so the shown value is from that moment.
    const SVRenderer* renderer = model_.player().outputTap();
    const double rate = renderer ? renderer->sampleRate() : 0.0;
    if (rate > 0)
        add(SettingsRows::row(QStringLiteral("waveform"), L("mac_audio_engine"), std::nullopt,
                value(L("mac_audio_engine_value", rate / 1000.0)), body),
            "audioEngine");
}

}  // namespace sivaro
