#pragma once

#include <QWidget>

namespace sivaro {

// The thin rounded line laid over a cover's edge, so that a cover as dark as the page still
// shows where it ends. It follows the cover it is given and lets every click through.
class CoverBorder : public QWidget {
    Q_OBJECT
public:
    CoverBorder(QWidget* cover, qreal radius, qreal opacity);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* cover_;
    qreal radius_;
    qreal opacity_;
};

}  // namespace sivaro
