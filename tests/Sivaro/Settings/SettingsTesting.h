#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

// Helpers of the settings page's tests, shared with the suite that runs it on a real PipeWire.
namespace settings_testing {

inline void click(QWidget* widget)
{
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() / 2, widget->height() / 2));
}

// Queued rebuilds, then the deletions they leave.
inline void settle()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Polls while the event loop runs, for up to the limit.
inline bool waitFor(const std::function<bool()>& done, int limitMs = 5000)
{
    for (int i = 0; i < limitMs / 10 && !done(); ++i)
        QTest::qWait(10);
    return done();
}

// Every shown label has the room its text needs: wrapped ones their height for their width,
// single lines their whole width.
inline void expectNoTextCut(QWidget* root, const QString& shot)
{
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(root) || label->text().isEmpty())
            continue;
        if (label->wordWrap())
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << qPrintable(shot + ": " + label->text());
        else
            EXPECT_GE(label->width(), label->sizeHint().width()) << qPrintable(shot + ": " + label->text());
    }
}

// Grabs the widget into the build tree's artefacts, after checking that no text is cut.
inline QImage shoot(QWidget* widget, const QString& name)
{
    settle();
    expectNoTextCut(widget, name);
    const QString folder = QStringLiteral(SIVARO_BINARY_DIR "/artefacts/settings");
    QDir().mkpath(folder);
    const QImage image = widget->grab().toImage();
    EXPECT_TRUE(image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"))) << qPrintable(name);
    return image;
}

}  // namespace settings_testing
