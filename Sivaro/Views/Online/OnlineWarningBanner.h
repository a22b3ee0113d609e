#pragma once

#include <QWidget>

namespace sivaro {

class PlainLabel;

// A tinted notice, such as the warning about a server reached without encryption. It spans the
// width it is offered and grows in height until its whole text shows.
class OnlineWarningBanner : public QWidget {
    Q_OBJECT
public:
    explicit OnlineWarningBanner(const QString& text, QWidget* parent = nullptr);

    void setText(const QString& text);
    [[nodiscard]] PlainLabel* label() const { return label_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PlainLabel* label_;
};

}  // namespace sivaro
