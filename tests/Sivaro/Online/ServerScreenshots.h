#pragma once

#include "../Components/ThemedApp.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

// Grabs of the media-server pages, kept under the build tree for a person to look at.
namespace serverShots {

inline QImage grab(QWidget& widget, const QString& name)
{
    QCoreApplication::processEvents();
    const QImage image = widget.grab().toImage();
    const QString folder = QStringLiteral(SIVARO_BINARY_DIR "/artefacts");
    QDir().mkpath(folder);
    EXPECT_TRUE(image.save(folder + QStringLiteral("/server-") + name + QStringLiteral(".png")));
    return image;
}

// The colour at the centre of a child, in the grab of its window.
inline QColor centreOf(const QImage& image, const QWidget* window, const QWidget* child)
{
    return image.pixelColor(child->mapTo(window, child->rect().center()));
}

}  // namespace serverShots
