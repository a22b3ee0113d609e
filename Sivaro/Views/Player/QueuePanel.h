#pragma once

#include <QWidget>

class IconButton;
class QLabel;
class SectionLabel;

namespace sivaro {

class AppModel;
class QueueCurrentRow;
class UpNextListView;

// The right-hand column: what plays now and what comes next, with jump, remove, reorder and
// clear. It keeps nothing of its own and follows the player's queue as it changes.
class QueuePanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 290;

    explicit QueuePanel(AppModel& model, QWidget* parent = nullptr);

    [[nodiscard]] QLabel& countLabel() const { return *count_; }
    [[nodiscard]] IconButton& clearButton() const { return *clear_; }
    [[nodiscard]] IconButton& closeButton() const { return *close_; }
    [[nodiscard]] SectionLabel& currentLabel() const { return *currentLabel_; }
    [[nodiscard]] QueueCurrentRow& currentRow() const { return *currentRow_; }
    [[nodiscard]] QLabel& nothingUpNext() const { return *nothingUpNext_; }
    [[nodiscard]] UpNextListView& upNext() const { return *upNext_; }

private:
    void refresh();

    AppModel& model_;
    QLabel* count_;
    IconButton* clear_;
    IconButton* close_;
    SectionLabel* currentLabel_;
    QueueCurrentRow* currentRow_;
    QWidget* currentSection_;
    SectionLabel* nextLabel_;
    QLabel* nothingUpNext_;
    UpNextListView* upNext_;
};

}  // namespace sivaro
