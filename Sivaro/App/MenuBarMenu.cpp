#include "App/MenuBarMenu.h"

#include "App/AppModel.h"
#include "App/MenuText.h"
#include "Data/EnumCases.h"
#include "Data/L10n.h"

#include <QActionGroup>

namespace sivaro {

MenuBarMenu::MenuBarMenu(AppModel& model, QWidget* parent)
    : QMenu(parent)
    , model_(model)
    , effectToggle_(addAction(QString()))
    , effectStatus_(addAction(QString()))
    , modeTitle_(nullptr)
    , modes_(new QActionGroup(this))
    , original_(nullptr)
    , open_(nullptr)
    , quit_(nullptr)
{
    effectToggle_->setObjectName(QStringLiteral("effectToggle"));
    effectToggle_->setCheckable(true);
    connect(effectToggle_, &QAction::triggered, this, [this](bool on) {
        // The switch shows the effect's state, not the click: the effect reports back.
        effectToggle_->setChecked(effect_.on);
        emit effectSwitched(on);
    });
    effectStatus_->setObjectName(QStringLiteral("effectStatus"));
    effectStatus_->setEnabled(false);
    addSeparator();

    // A disabled title over the choices: section headers render unevenly in panel menus.
    modeTitle_ = addAction(QString());
    modeTitle_->setObjectName(QStringLiteral("modeTitle"));
    modeTitle_->setEnabled(false);
    modes_->setExclusive(true);
    for (const SpatialMode mode : EnumCases<SpatialMode>::all) {
        QAction* choice = addAction(QString());
        choice->setObjectName(QStringLiteral("mode%1").arg(static_cast<int>(mode)));
        choice->setCheckable(true);
        choice->setData(static_cast<int>(mode));
        modes_->addAction(choice);
        connect(choice, &QAction::triggered, this, [this, mode] { model_.setMode(mode); });
    }
    original_ = addAction(QString());
    original_->setObjectName(QStringLiteral("original"));
    original_->setCheckable(true);
    connect(original_, &QAction::triggered, this, [this](bool original) {
        model_.editSettings([original](AudioSettings& settings) { settings.spatialEnabled = !original; });
    });
    addSeparator();

    open_ = addAction(QString(), this, &MenuBarMenu::openMainWindowRequested);
    open_->setObjectName(QStringLiteral("open"));
    quit_ = addAction(QString(), this, &MenuBarMenu::quitRequested);
    quit_->setObjectName(QStringLiteral("quit"));

    blocked_ = {effectToggle_, original_};
    blocked_.append(modes_->actions());

    // Queued: the model selects the new language's table only after telling of the change.
    connect(&model_, &AppModel::languageChanged, this, &MenuBarMenu::retranslate, Qt::QueuedConnection);
    connect(&model_, &AppModel::settingsChanged, this, &MenuBarMenu::followSettings);
    connect(&model_, &AppModel::updateRequiredChanged, this, &MenuBarMenu::followUpdateGate);
    retranslate();
    followSettings();
    followUpdateGate();
}

void MenuBarMenu::showEffect(const EffectStatus& status)
{
    effect_ = status;
    effectToggle_->setChecked(status.on);
    effectStatus_->setText(menuText(status.text));
}

void MenuBarMenu::retranslate()
{
    effectToggle_->setText(menuText(L("mac_system_title")));
    modeTitle_->setText(menuText(L("spatial_spatial_studio")));
    for (QAction* choice : modes_->actions())
        choice->setText(menuText(label(static_cast<SpatialMode>(choice->data().toInt()))));
    original_->setText(menuText(L("component_original")));
    open_->setText(menuText(L("mac_open_sivaro")));
    quit_->setText(menuText(L("mac_quit")));
}

void MenuBarMenu::followSettings()
{
    const AudioSettings& settings = model_.settings();
    for (QAction* choice : modes_->actions())
        choice->setChecked(choice->data().toInt() == static_cast<int>(settings.mode));
    original_->setChecked(!settings.spatialEnabled);
}

void MenuBarMenu::followUpdateGate()
{
    for (QAction* action : blocked_)
        action->setEnabled(!model_.updateRequired());
}

}  // namespace sivaro
