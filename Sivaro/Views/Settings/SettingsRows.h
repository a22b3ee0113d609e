#pragma once

#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace sivaro {

// The building blocks every group of the settings page is made of, so all rows share one
// geometry: a 30 px icon frame, 14 px spacing, titles over wrapping subtitles, trailing content.
namespace SettingsRows {

inline constexpr int kIconFrame = 30;
inline constexpr int kSpacing = 14;
inline constexpr int kMinimumHeight = 36;
inline constexpr int kRowSpacing = 10;
// Where the titles start, so that dividers line up with them.
inline constexpr int kDividerInset = kIconFrame + kSpacing;

// A caption (upper-cased title) over a card whose content column is returned in `rows`.
QWidget* group(const QString& title, QVBoxLayout** rows, QWidget* parent);
// Icon, title, optional wrapping subtitle, then the trailing widget (may be null).
QWidget* row(const QString& icon, const QString& title, const std::optional<QString>& subtitle, QWidget* trailing,
    QWidget* parent);
// A whole-row button with a chevron; the action runs on click.
QAbstractButton* button(const QString& icon, const QString& title, const std::optional<QString>& subtitle,
    std::function<void()> action, QWidget* parent);
// The thin line between rows, starting where the titles start.
QWidget* divider(QWidget* parent);

}  // namespace SettingsRows

// A clickable settings row: the whole rectangle, empty parts included, is the hit area; Space
// and Return press it. It keeps a hover flag for its faint highlight.
class SettingsButtonRow : public QAbstractButton {
    Q_OBJECT
public:
    SettingsButtonRow(const QString& icon, const QString& title, const std::optional<QString>& subtitle,
        QWidget* trailing, QWidget* parent = nullptr);

    [[nodiscard]] bool hover() const { return hover_; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override;
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QWidget* content_;
    bool hover_ = false;
};

}  // namespace sivaro
