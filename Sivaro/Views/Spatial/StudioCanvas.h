#pragma once

#include <QAccessible>
#include <QWidget>

// A painted canvas of the studio: as wide as its layout gives it, as high as its heightForWidth
// asks for that width, reached by Tab, and spoken by the interface that `accessible` makes for
// it. Subclasses set their accessible name once they are whole, since a name announced before
// would be announced through Qt's plain widget interface, which screen readers then keep.
class StudioCanvas : public QWidget {
    Q_OBJECT
public:
    StudioCanvas(QWidget* parent, QAccessible::InterfaceFactory accessible);

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }

protected:
    void resizeEvent(QResizeEvent* event) override;
};
