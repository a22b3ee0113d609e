#pragma once

#include "../Views/ShellFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QWidget>

// The shell's model, with the screenshot helpers of the online pages: the catalogue views get
// their service from the test.
class CatalogueFixture : public ShellFixture {
protected:
    // Where screenshots are kept for people to look at.
    static QString artefact(const QString& name)
    {
        const QString folder = QStringLiteral(SIVARO_BINARY_DIR "/artefacts");
        QDir().mkpath(folder);
        return folder + QLatin1Char('/') + name;
    }

    // The widget as drawn now, saved under the name.
    static QImage shot(QWidget& widget, const QString& name)
    {
        QCoreApplication::processEvents();
        const QImage image = widget.grab().toImage();
        EXPECT_TRUE(image.save(artefact(name)));
        return image;
    }

    // top at the opacity over an opaque base.
    static QColor over(const QColor& top, qreal alpha, const QColor& base)
    {
        return QColor::fromRgbF(base.redF() * (1 - alpha) + top.redF() * alpha,
            base.greenF() * (1 - alpha) + top.greenF() * alpha, base.blueF() * (1 - alpha) + top.blueF() * alpha);
    }
};
