#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>

// A label that shows its text exactly as given, never as markup: texts from servers, files and
// users reach the screen through it. Wrapping labels take the height their width needs.
class PlainLabel : public QLabel {
    Q_OBJECT
public:
    PlainLabel(const QString& text, const QFont& font, const QColor& colour, QWidget* parent = nullptr);

    // Wraps onto as many lines as the text needs; its height is never compressed.
    PlainLabel* wrapping();
};
