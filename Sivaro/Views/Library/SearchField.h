#pragma once

#include <QWidget>

class IconButton;
class QLineEdit;

// The library's search capsule: a magnifier, the text and, while there is text, a clear button
// that keeps the focus. Escape empties the text and gives the focus up. The border turns to the
// accent colour while the text has the focus.
class SearchField : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 32;
    static constexpr int kMaxWidth = 260;

    explicit SearchField(QWidget* parent = nullptr);
    // Another capsule of the same kind: its prompt, its height and the widest it grows.
    SearchField(const QString& placeholder, int height, int maxWidth, QWidget* parent = nullptr);

    [[nodiscard]] QLineEdit* edit() const { return edit_; }
    [[nodiscard]] IconButton* clearButton() const { return clear_; }
    [[nodiscard]] bool searching() const;
    void focusText();

    [[nodiscard]] QSize sizeHint() const override { return {maximumWidth(), height()}; }

signals:
    void textChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit_;
    IconButton* clear_;
};
