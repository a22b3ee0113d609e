#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;

// A studio page's header: the title over a subtitle that the page keeps current, both wrapping
// on a narrow page rather than pushing the header past it, and at the end the page's own control.
class StudioHeader : public QWidget {
public:
    StudioHeader(const QString& title, QWidget* parent);

    [[nodiscard]] QLabel* subtitle() const { return subtitle_; }
    // Puts a control made as this header's child at its end.
    void setControl(QWidget* control);

private:
    QHBoxLayout* row_;
    QLabel* subtitle_;
};
