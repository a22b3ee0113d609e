#pragma once

#include "Data/Surround71Settings.h"
#include "Views/Components/Card.h"

#include <QList>

#include <functional>

class QLabel;
class SSlider;

// The levels of the five speaker groups of the virtual 7.1 stage, and a reset of all five.
// Changes go out as a mutation of the surround settings; the owner applies them.
class SurroundMixerCard : public Card {
    Q_OBJECT
public:
    using Change = std::function<void(sivaro::Surround71Settings&)>;

    explicit SurroundMixerCard(std::function<void(const Change&)> onChange, QWidget* parent = nullptr);

    void setSettings(const sivaro::Surround71Settings& settings);

    [[nodiscard]] const QList<SSlider*>& sliders() const { return sliders_; }
    [[nodiscard]] const QList<QLabel*>& values() const { return values_; }
    [[nodiscard]] QWidget* resetButton() const { return reset_; }

private:
    std::function<void(const Change&)> onChange_;
    QList<SSlider*> sliders_;
    QList<QLabel*> values_;
    QWidget* reset_ = nullptr;
};
