#include "App/AppDelegate.h"
#include "App/LaunchFiles.h"
#include "App/SingleInstance.h"
#include "App/SivaroApp.h"
#include "Bridge/SVRenderer.h"
#include "Data/BuildInfo.h"
#include "Views/Components/Theme.h"

#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QSystemTrayIcon>

namespace {

using sivaro::Track;

// Keeps the queue and the transport state without sound, until the player is wired in here.
class QueueOnlyPlayer final : public sivaro::PlaybackControl {
public:
    const sivaro::PlayQueue& queue() const override { return queue_; }
    bool isPlaying() const override { return playing_; }
    qint64 positionMs() const override { return 0; }
    bool canSeek() const override { return false; }
    double volume() const override { return volume_; }
    void setVolume(double volume) override { volume_ = volume; }
    void play(const QList<Track>& tracks, qsizetype start) override
    {
        if (blocked_() || tracks.isEmpty())
            return;
        queue_.replace(tracks, start);
        setPlaying(true);
    }
    void pause() override { setPlaying(false); }
    void resume() override { setPlaying(!blocked_() && queue_.current()); }
    void togglePlayPause() override { playing_ ? pause() : resume(); }
    void next() override { }
    void previous() override { }
    void seek(qint64) override { }
    void playNext(const QList<Track>& tracks) override { queue_.playNext(tracks); }
    void addToQueue(const QList<Track>& tracks) override { queue_.append(tracks); }
    void cycleRepeat() override { }
    void setOnStateChange(std::function<void()> callback) override { onStateChange_ = std::move(callback); }
    void setOnFailed(std::function<void(const Track&)>) override { }
    void setTransportBlocked(std::function<bool()> blocked) override { blocked_ = std::move(blocked); }
    sivaro::AudioSettingsTarget& renderer() override { return renderer_; }

private:
    void setPlaying(bool playing)
    {
        playing_ = playing;
        if (onStateChange_)
            onStateChange_();
    }

    sivaro::PlayQueue queue_;
    sivaro::SVRenderer renderer_;
    bool playing_ = false;
    double volume_ = 1.0;
    std::function<void()> onStateChange_;
    std::function<bool()> blocked_ = [] { return false; };
};

sivaro::AppModel::Wiring wiring()
{
    sivaro::AppModel::Wiring wiring;
    wiring.makePlayer = [] { return std::make_unique<QueueOnlyPlayer>(); };
    return wiring;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Sivaro"));
    QApplication::setApplicationName(QStringLiteral("Sivaro"));
    QApplication::setApplicationVersion(sivaro::BuildInfo::version());
    QApplication::setDesktopFileName(QStringLiteral("sivaro"));

    // Relative paths mean the launching shell's folder, wherever the files end up being opened.
    const QList<QUrl> files = sivaro::launchFiles(QApplication::arguments().mid(1), QDir::currentPath());
    sivaro::SingleInstance instance;
    // When the running one does not answer, this one runs on its own rather than not at all.
    if (!instance.claim() && instance.handOver(files))
        return 0;

    // The tray icon is drawn in the desktop's own text colour, read before the dark theme
    // replaces the application palette.
    const QColor trayInk = QApplication::palette().color(QPalette::WindowText);
    Theme::install(app);
    sivaro::SivaroApp sivaro(wiring(), trayInk, QSystemTrayIcon::isSystemTrayAvailable());
    QObject::connect(&instance, &sivaro::SingleInstance::filesOpened, &sivaro.delegate(), &sivaro::AppDelegate::open);
    QObject::connect(&instance, &sivaro::SingleInstance::activated, &sivaro,
        [&sivaro] { sivaro.openWindow(sivaro::SivaroWindow::main); });
    if (!files.isEmpty())
        sivaro.delegate().open(files);
    sivaro.openWindow(sivaro::SivaroWindow::main);
    return QApplication::exec();
}
