#include "Views/Sidebar.h"

#include "Audio/PlaybackControl.h"
#include "Data/L10n.h"
#include "Views/Components/SymbolView.h"
#include "Views/Components/Theme.h"
#include "Views/SidebarHeader.h"
#include "Views/SidebarItem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using sivaro::AppSection;
using sivaro::L;

namespace {
struct Entry {
    AppSection section;
    const char* symbol;
    const char* titleKey;
};

// In the sidebar's order, which is also the order of the sections.
constexpr std::array<Entry, 5> kEntries {{
    {AppSection::library, "music.note.list", "nav_library"},
    {AppSection::online, "globe", "online_title"},
    {AppSection::spatial, "person.wave.2.fill", "spatial_spatial_studio"},
    {AppSection::equalizer, "slider.vertical.3", "eq_equalizer_effects"},
    {AppSection::settings, "gearshape", "nav_settings"},
}};
} // namespace

Sidebar::Sidebar(sivaro::AppModel& model, QWidget* parent)
    : QWidget(parent)
    , model_(model)
{
    setFixedWidth(kWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(4);
    column->addWidget(new SidebarHeader(L("library_sivaro"), L("library_spatial"), this));

    for (std::size_t i = 0; i < kEntries.size(); ++i) {
        const Entry& entry = kEntries[i];
        auto* item = new SidebarItem(QString::fromLatin1(entry.symbol), L(entry.titleKey), this);
        connect(item, &SidebarItem::clicked, this, [this, section = entry.section] { model_.go(section); });
        column->addWidget(item);
        items_[i] = item;
    }
    column->addStretch(1);

    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(10, 10, 10, 10);
    footer->setSpacing(8);
    footerSymbol_ = new SymbolView(QStringLiteral("hifispeaker"), 13, SC::textMuted(), this);
    footer->addWidget(footerSymbol_, 0, Qt::AlignTop);
    footerText_ = new QLabel(this);
    footerText_->setTextFormat(Qt::PlainText);
    footerText_->setWordWrap(true);
    footerText_->setFont(SV::small());
    QPalette palette = footerText_->palette();
    palette.setColor(QPalette::WindowText, SC::textMuted());
    footerText_->setPalette(palette);
    footer->addWidget(footerText_, 1);
    column->addLayout(footer);

    connect(&model_, &sivaro::AppModel::sectionChanged, this, &Sidebar::showSelection);
    connect(&model_, &sivaro::AppModel::showNowPlayingChanged, this, &Sidebar::showSelection);
    connect(&model_.player().changes(), &sivaro::PlaybackNotifier::headphonesChanged, this, &Sidebar::showOutput);
    showSelection();
    showOutput();
}

SidebarItem* Sidebar::item(AppSection section) const { return items_.at(std::size_t(section)); }

void Sidebar::showSelection()
{
    for (std::size_t i = 0; i < kEntries.size(); ++i)
        items_[i]->setChecked(!model_.showNowPlaying() && model_.section() == kEntries[i].section);
}

void Sidebar::showOutput()
{
    const bool headphones = model_.player().headphones();
    footerSymbol_->setSymbol(headphones ? QStringLiteral("headphones") : QStringLiteral("hifispeaker"));
    footerSymbol_->setColor(headphones ? SC::accent() : SC::textMuted());
    footerText_->setText(headphones ? L("player_headphones_connected") : L("mac_quiet_hint"));
}
