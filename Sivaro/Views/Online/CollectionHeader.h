#pragma once

#include <QWidget>

class PrimaryButton;
class QHBoxLayout;
class QVBoxLayout;

namespace sivaro {

class PlainLabel;
class ShuffleButton;

// The head of a list page (an album, a playlist, a collection): the cover with its thin
// border, the kind, the wrapping title, a muted meta line and the Play all and Shuffle
// buttons. Pages add what only they show (badges, a description, a chip) to its rows.
class CollectionHeader : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRadius = 16;
    // Of the line drawn inside the cover's edge (a `FramedCover`).
    static constexpr qreal kCoverBorderOpacity = 0.6;

    // Takes over `cover`, which is shown as it is.
    CollectionHeader(QWidget* cover, const QString& kind, const QString& title, QWidget* parent = nullptr);

    // Hidden while empty.
    void setMeta(const QString& meta);
    void setButtonsVisible(bool visible);

    // The row of the kind label, for badges after it.
    [[nodiscard]] QHBoxLayout* kindRow() const { return kindRow_; }
    // The column of the info lines, for lines of the page's own.
    [[nodiscard]] QVBoxLayout* infoColumn() const { return info_; }
    [[nodiscard]] QHBoxLayout* buttonRow() const { return buttons_; }

    [[nodiscard]] QWidget* cover() const { return cover_; }
    [[nodiscard]] PlainLabel* titleLabel() const { return title_; }
    [[nodiscard]] PlainLabel* metaLabel() const { return meta_; }
    [[nodiscard]] PrimaryButton* playButton() const { return play_; }
    [[nodiscard]] ShuffleButton* shuffleButton() const { return shuffle_; }

signals:
    void playRequested();
    void shuffleRequested();

private:
    QWidget* cover_;
    QVBoxLayout* info_;
    QHBoxLayout* kindRow_;
    PlainLabel* title_;
    PlainLabel* meta_;
    QWidget* buttonBox_;
    QHBoxLayout* buttons_;
    PrimaryButton* play_;
    ShuffleButton* shuffle_;
};

}  // namespace sivaro
