#pragma once

#include <QScrollArea>

namespace sivaro {
class AppModel;
}

// The help window's content: seven topics on cards and the way to write to support. Static
// text; the window builds it again in a new interface language.
class HelpView : public QScrollArea {
    Q_OBJECT

public:
    static constexpr int kMaxColumnWidth = 650;

    // The topics in the order shown; each has "mac_help_<topic>_title" and "..._body".
    static const QStringList& topics();

    explicit HelpView(sivaro::AppModel& model, QWidget* parent = nullptr);

private:
    [[nodiscard]] QWidget* section(const QString& titleKey, const QString& bodyKey);
};
