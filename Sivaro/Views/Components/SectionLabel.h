#pragma once

#include <QLabel>

// A small muted caption over a group of content. The text is shown as it is given.
class SectionLabel : public QLabel {
    Q_OBJECT
public:
    explicit SectionLabel(const QString& text, QWidget* parent = nullptr);
};
