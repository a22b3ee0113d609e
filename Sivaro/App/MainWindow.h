#pragma once

#include <QMainWindow>

namespace sivaro {

// The main window, "Sivaro 8D", with the system's own frame. It tells once when it is first
// shown: that is when files handed to the application may be opened.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    static constexpr QSize kMinimumSize {860, 600};
    static constexpr QSize kDefaultSize {1160, 760};

    explicit MainWindow(QWidget* parent = nullptr);

signals:
    void appeared();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool appeared_ = false;
};

}  // namespace sivaro
