#pragma once

#include <QWidget>

class QVBoxLayout;

namespace sivaro {

// One group of the settings page: its caption over a card of rows. A group makes its rows again
// when what it shows changes, always after the current event and with the old rows deleted
// later, so a control is never deleted inside its own signal (a remove button, a switch).
// Keyboard focus stays on the control of the same object name.
class SettingsGroup : public QWidget {
    Q_OBJECT
public:
    explicit SettingsGroup(const QString& title, QWidget* parent = nullptr);

    // The rows as they are now; replaced on every rebuild.
    [[nodiscard]] QWidget* rows() const { return body_; }

protected:
    // Fills a fresh, empty column; called by rebuild().
    virtual void fill(QWidget* body, QVBoxLayout* rows) = 0;
    // The subclass's constructor calls this once, when everything fill() reads is in place.
    void rebuild();
    void rebuildSoon();

private:
    QVBoxLayout* card_ = nullptr;
    QWidget* body_ = nullptr;
    bool pending_ = false;
};

}  // namespace sivaro
