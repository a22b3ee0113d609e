#pragma once

#include "Online/ServerModels.h"

#include <QList>
#include <QWidget>

class IconButton;
class SChip;
class SToggle;

namespace sivaro {

class ChipStrip;

// The media-server browser's top row: a chip per account (the active one selected, with its
// symbol), the add chip, the data-saver switch and the remove button. It holds no state of its
// own: the browser hands it the accounts and the flag after every change and acts on its
// signals.
class ServerHeader : public QWidget {
    Q_OBJECT
public:
    explicit ServerHeader(QWidget* parent = nullptr);

    // Rebuilds the chips; cheap, since the service announces every assignment.
    void setAccounts(const QList<ServerAccount>& accounts, const QString& activeId);
    void setDataSaver(bool on);

    [[nodiscard]] QList<SChip*> serverChips() const { return chips_; }
    [[nodiscard]] SChip* addChip() const { return add_; }
    [[nodiscard]] SToggle* dataSaverSwitch() const { return dataSaver_; }
    [[nodiscard]] QWidget* dataSaverGroup() const { return dataSaverGroup_; }
    [[nodiscard]] IconButton* removeButton() const { return remove_; }

signals:
    void serverChosen(const QString& id);
    void addRequested();
    void dataSaverRequested(bool on);
    void removeRequested();

private:
    void rebuildChips();

    ChipStrip* strip_;
    QList<SChip*> chips_;
    QList<ServerAccount> shownAccounts_;
    QString shownActiveId_;
    SChip* add_ = nullptr;
    QWidget* dataSaverGroup_;
    SToggle* dataSaver_;
    IconButton* remove_;
};

}  // namespace sivaro
