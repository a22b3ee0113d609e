#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

namespace sivaro {

class AppModel;

// A window beside the main one (help, donation) whose title follows the interface language.
// Its content is given once it exists.
class SideWindow : public QWidget {
    Q_OBJECT

public:
    SideWindow(AppModel& model, QString titleKey, QSize size, QWidget* parent = nullptr);

    // Replaces the content; the window takes it over.
    void setContent(QWidget* content);

private:
    void retranslate();

    QString titleKey_;
    QWidget* content_ = nullptr;
};

}  // namespace sivaro
