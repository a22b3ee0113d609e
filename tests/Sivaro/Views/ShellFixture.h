#pragma once

#include "../App/RecordingPlayer.h"
#include "../Components/ThemedApp.h"

#include "App/AppModel.h"
#include "AudioFixtures.h"
#include "ScratchUserFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

// An application model over a player without sound, in scratch user folders, with the first
// run done; it counts the forced update checks the window asks for.
class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        useTheme();
        sivaro::AppModel::Wiring wiring;
        wiring.makePlayer = recordingPlayerFactory(&player_);
        wiring.checkForUpdate = [this] { ++updateChecks_; };
        wiring.quitOnSignals = false;
        wire(wiring);
        model_ = std::make_unique<sivaro::AppModel>(std::move(wiring));
        model_->setOnboardingDone(true);
    }

    // Suites that need more of the model (an online store, ...) add it here.
    virtual void wire(sivaro::AppModel::Wiring&) { }

    sivaro::AppModel& model() { return *model_; }
    RecordingPlayer& player() { return *player_; }

    static sivaro::Track track(const QString& title, const QString& artist = QStringLiteral("Artist"),
        qint64 durationMs = 200000)
    {
        sivaro::Track t;
        t.path = QStringLiteral("/music/") + title + QStringLiteral(".flac");
        t.title = title;
        t.artist = artist;
        t.album = QStringLiteral("Album");
        t.durationMs = durationMs;
        return t;
    }

    QUrl song(const QString& name)
    {
        const QString path = home_.root() + QStringLiteral("/files/") + name;
        QDir().mkpath(QFileInfo(path).path());
        AudioFixtures::Options options;
        options.sampleRate = 8000;
        options.frames = 8000;
        options.title = QFileInfo(name).completeBaseName();
        EXPECT_TRUE(AudioFixtures::makeAudio(path, options)) << name.toStdString();
        return QUrl::fromLocalFile(path);
    }

    // A press, moves and a release with the left button held throughout, as a drag delivers them.
    static void drag(QWidget* widget, const QList<QPoint>& points)
    {
        auto send = [widget](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(widget, &event);
        };
        send(QEvent::MouseButtonPress, points.front(), Qt::LeftButton);
        for (qsizetype i = 1; i < points.size(); ++i)
            send(QEvent::MouseMove, points[i], Qt::LeftButton);
        send(QEvent::MouseButtonRelease, points.back(), Qt::NoButton);
    }

    ScratchUserFolders home_;
    RecordingPlayer* player_ = nullptr;
    int updateChecks_ = 0;
    std::unique_ptr<sivaro::AppModel> model_;
};
