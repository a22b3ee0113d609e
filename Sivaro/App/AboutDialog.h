#pragma once

#include <QDialog>

class QLabel;

namespace sivaro {

class AppModel;

// The about panel: the name, the version with its build, and the credits (what Sivaro is, the
// maker's web site, the support address).
class AboutDialog : public QDialog {
    Q_OBJECT

public:
    explicit AboutDialog(AppModel& model, QWidget* parent = nullptr);

    [[nodiscard]] QString credits() const;

private:
    QLabel* credits_;
};

}  // namespace sivaro
