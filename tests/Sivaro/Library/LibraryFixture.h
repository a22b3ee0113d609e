/*
 * Gives library tests a complete application model whose player is a RecordingPlayer. SetUp builds
 * the model and gets hold of the player through the factory, after which a test calls makeLibrary
 * or makeSmallLibrary to write audio files and wait for the scan to bring them in. Tests then act
 * on widgets with click and compare queues and track lists by title. The model has to exist before
 * any of the accessors is used.
 */
#pragma once

#include "../App/RecordingPlayer.h"
#include "../Components/ThemedApp.h"

#include "App/AppModel.h"
#include "AudioFixtures.h"
#include "Data/LibraryStore.h"
#include "ScratchUserFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// An application model over a player without sound, whose library is a real folder of
// generated, tagged files, scanned as the application scans it.
class LibraryFixture : public ::testing::Test {
protected:
    // What one generated file is called and tagged with. Each song needs its own file name, since
    // makeLibrary waits for exactly as many tracks as there are songs.
    struct Song {
        QString file;
        QString title;
        QString artist;
        QString album;
    };

    void SetUp() override
    {
        useTheme();
        sivaro::AppModel::Wiring wiring;
        // The factory receives the address of player_, so that the fixture can reach the player
        // the model works with. Until it has run, player_ is null.
        wiring.makePlayer = recordingPlayerFactory(&player_);
        wiring.quitOnSignals = false;
        model_ = std::make_unique<sivaro::AppModel>(std::move(wiring));
        model_->setOnboardingDone(true);
    }

    sivaro::AppModel& model() { return *model_; }
    RecordingPlayer& player() { return *player_; }
    sivaro::LibraryStore& library() { return model_->library(); }

    // Writes the songs (each with a cover picture when `covers`) and scans them in.
    void makeLibrary(const QList<Song>& songs, bool covers = false)
    {
        const QString folder = home_.root() + QStringLiteral("/music");
        QDir().mkpath(folder);
        int n = 0;
        for (const Song& song : songs) {
            AudioFixtures::Options options;
            // Short files are taken for sounds, not songs: these run half a minute and more.
            options.sampleRate = 8000;
            // At 8000 frames a second this gives 31 s for the first song, 51 s for the second and
            // 111 s for the fifth, so no two songs are equally long.
            options.frames = 8000 * (31 + 20 * n);
            options.title = song.title;
            options.artist = song.artist;
            options.album = song.album;
            if (covers) {
                // With four colours the fifth cover is red again, as 4 % 4 is 0, but it still gets
                // a picture file of its own, cover4.png.
                static const QStringList colours {"#d04040", "#40a0d0", "#50c070", "#c0a030"};
                options.picture = folder + QStringLiteral("/cover%1.png").arg(n);
                ASSERT_TRUE(AudioFixtures::makeImage(options.picture, 300, 300, colours[n % colours.size()]));
            }
            ASSERT_TRUE(AudioFixtures::makeAudio(folder + QLatin1Char('/') + song.file, options));
            ++n;
        }
        library().add(QUrl::fromLocalFile(folder));
        // Both conditions are needed: loading() alone could be false before the scan has begun,
        // and the count alone could be reached while it is still running. The wait runs the event
        // loop for up to a minute.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !library().loading() && library().tracks().size() == songs.size(); }, 60000));
        ASSERT_EQ(library().tracks().size(), songs.size());
    }

    // A small library with names to search for and two albums of two artists.
    void makeSmallLibrary(bool covers = false)
    {
        makeLibrary({
                        {QStringLiteral("a.flac"), QStringLiteral("Đà Nẵng"), QStringLiteral("Mỹ Tâm"), QStringLiteral("Miền Trung")},
                        {QStringLiteral("b.flac"), QStringLiteral("Hội An"), QStringLiteral("Mỹ Tâm"), QStringLiteral("Miền Trung")},
                        {QStringLiteral("c.flac"), QStringLiteral("Blue Train"), QStringLiteral("John Coltrane"), QStringLiteral("Blue Train")},
                        {QStringLiteral("d.flac"), QStringLiteral("Moment's Notice"), QStringLiteral("John Coltrane"), QStringLiteral("Blue Train")},
                        {QStringLiteral("e.flac"), QStringLiteral("Lazy Bird"), QStringLiteral("John Coltrane"), QStringLiteral("Blue Train")},
                    },
            covers);
    }

    // Reduces a queue to its titles in order, so that it can be compared with the overload for
    // plain tracks below and a failure prints readable names.
    static QStringList titles(const QList<sivaro::QueueEntry>& entries)
    {
        QStringList list;
        for (const sivaro::QueueEntry& entry : entries)
            list.append(entry.track.title);
        return list;
    }
    static QStringList titles(const QList<sivaro::Track>& tracks)
    {
        QStringList list;
        for (const sivaro::Track& track : tracks)
            list.append(track.title);
        return list;
    }

    // The point is in the widget's own coordinates. For item views, pass the viewport, because
    // visualRect and the row rectangles are relative to it.
    static void click(QWidget* widget, QPoint at, bool twice = false)
    {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
        if (twice)
            QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    }

    // Creates the artefacts folder under the build directory when needed and returns a path inside
    // it; the file itself is left to the caller.
    static QString artefact(const QString& name)
    {
        const QString folder = QStringLiteral(SIVARO_BINARY_DIR "/artefacts");
        QDir().mkpath(folder);
        return folder + QLatin1Char('/') + name;
    }

    // Members are destroyed in reverse order, so the model goes before the user folders it was
    // created over. Keep home_ declared first.
    ScratchUserFolders home_;
    RecordingPlayer* player_ = nullptr;
    std::unique_ptr<sivaro::AppModel> model_;
};
