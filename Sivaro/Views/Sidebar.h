#pragma once

#include "App/AppModel.h"

#include <QWidget>

#include <array>

class QLabel;
class SidebarItem;
class SymbolView;

// The column of sections at the left of the main window, with the headphone hint at its foot.
class Sidebar : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 196;

    explicit Sidebar(sivaro::AppModel& model, QWidget* parent = nullptr);

    [[nodiscard]] SidebarItem* item(sivaro::AppSection section) const;
    [[nodiscard]] QLabel* footerText() const { return footerText_; }

private:
    void showSelection();
    void showOutput();

    sivaro::AppModel& model_;
    std::array<SidebarItem*, 5> items_ {};
    SymbolView* footerSymbol_ = nullptr;
    QLabel* footerText_ = nullptr;
};
