#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>

namespace sivaro {

class AppModel;

// A window beside the main one (help, donation) whose title follows the interface language.
// Its content is given once it exists, or made by a maker that builds it again in each new
// language and whenever the owner asks.
class SideWindow : public QWidget {
    Q_OBJECT

public:
    SideWindow(AppModel& model, QString titleKey, QSize size, QWidget* parent = nullptr);

    // Replaces the content; the window takes it over.
    void setContent(QWidget* content);
    void setContentMaker(std::function<QWidget*()> make);
    // The maker's content anew.
    void rebuildContent();
    [[nodiscard]] QWidget* content() const { return content_; }

private:
    void retranslate();

    QString titleKey_;
    QWidget* content_ = nullptr;
    std::function<QWidget*()> make_;
};

}  // namespace sivaro
