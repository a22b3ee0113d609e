#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>

namespace sivaro {

// A label for text from servers and users: always plain, so markup in a title shows as typed
// instead of loading images or styling. Wrapping labels report their height for a width.
class PlainLabel : public QLabel {
    Q_OBJECT
public:
    PlainLabel(const QString& text, const QFont& font, const QColor& colour, QWidget* parent = nullptr);

    void setColour(const QColor& colour);
    // Wraps at word boundaries and takes the height the text needs at the width it is given.
    void setWrapping(bool wrap);
};

}  // namespace sivaro
