#pragma once

#include "../App/RecordingPlayer.h"
#include "../Components/ThemedApp.h"
#include "FakeOnlineService.h"

#include "App/AppModel.h"
#include "OpenedLinks.h"
#include "QtPrinters.h"
#include "ScratchUserFolders.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

// An application model in scratch user folders whose link opener records every address it
// lets through instead of handing it to the desktop.
class NoticeFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        useTheme();
        sivaro::AppModel::Wiring wiring;
        wiring.makePlayer = recordingPlayerFactory();
        wiring.openUrl = links_.open();
        wiring.quitOnSignals = false;
        model_ = std::make_unique<sivaro::AppModel>(std::move(wiring));
        model_->setOnboardingDone(true);
    }

    sivaro::AppModel& model() { return *model_; }

    // A new update state, published as the store does at the end of every check it runs.
    static void publish(sivaro::FakeOnlineService& online, const sivaro::UpdateInfo& update)
    {
        online.setUpdate(update);
        online.completeAll();
    }

    // Saved where the build keeps test artefacts, for a person to look at.
    static QImage shot(QWidget& widget, const QString& name)
    {
        QCoreApplication::processEvents();
        const QImage image = widget.grab().toImage();
        const QString folder = QStringLiteral(SIVARO_BINARY_DIR "/artefacts");
        QDir().mkpath(folder);
        EXPECT_TRUE(image.save(folder + QLatin1Char('/') + name));
        return image;
    }

    // No visible text of the view is cut: wrapped ones have their height, others their width.
    static void expectWhole(const QWidget& view)
    {
        for (const QLabel* label : view.findChildren<QLabel*>()) {
            if (!label->isVisible())
                continue;
            if (label->wordWrap()) {
                EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
            } else {
                EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
            }
        }
    }

    ScratchUserFolders home_;
    OpenedLinks links_;
    std::unique_ptr<sivaro::AppModel> model_;
};
