#pragma once

#include <QWidget>

class QHBoxLayout;


namespace sivaro {

// One labelled input of the add-server form: a muted title above a rounded, outlined box that
// holds the input (and whatever sits beside it).
class ServerFormField : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBoxHeight = 36;

    explicit ServerFormField(const QString& title, QWidget* parent = nullptr);

    // The row inside the box; put the input there.
    [[nodiscard]] QHBoxLayout* box() const { return box_; }
    // The outlined box, in this widget's coordinates.
    [[nodiscard]] QRect boxRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* frame_;
    QHBoxLayout* box_;
};

}  // namespace sivaro
