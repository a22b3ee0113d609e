#pragma once

#include "App/LinkOpener.h"
#include "App/OpenWindow.h"
#include "App/OpenedFilesReader.h"
#include "Audio/PlaybackControl.h"
#include "Audio/SystemEffectControl.h"
#include "Data/AudioSettings.h"
#include "Data/SoundEnums.h"
#include "Data/Track.h"
#include "Online/DonateConfig.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QTranslator;
class QWidget;

namespace sivaro {

class DonateClient;
class LibraryStore;
class NowPlayingCenter;
class OnlineStore;
class QuitOnSignals;

// The sidebar's sections, in its order.
enum class AppSection { library, online, spatial, equalizer, settings };

// The application's one state object: it builds the player, the library, the system-wide
// effect and the Now Playing centre in order, keeps and saves the sound settings and the
// interface language, opens files handed to the application, shows short confirmations
// (toasts) and carries the main window's navigation state. Created once before any window;
// main thread only.
//
// Assigning a whole value notifies only when it differs; an in-place edit of the settings
// (editSettings, setMode) always notifies. The change handlers of the settings, the language
// and the first-run flag run after every assignment.
class AppModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(sivaro::AudioSettings settings READ settings WRITE setSettings NOTIFY settingsChanged)
    Q_PROPERTY(std::optional<QString> language READ language WRITE setLanguage NOTIFY languageChanged)
    Q_PROPERTY(bool onboardingDone READ onboardingDone WRITE setOnboardingDone NOTIFY onboardingDoneChanged)
    Q_PROPERTY(sivaro::AppSection section READ section WRITE setSection NOTIFY sectionChanged)
    Q_PROPERTY(bool showNowPlaying READ showNowPlaying WRITE setShowNowPlaying NOTIFY showNowPlayingChanged)
    Q_PROPERTY(bool showQueue READ showQueue WRITE setShowQueue NOTIFY showQueueChanged)
    Q_PROPERTY(int searchFocusRequest READ searchFocusRequest WRITE setSearchFocusRequest NOTIFY
            searchFocusRequestChanged)
    Q_PROPERTY(std::optional<int> dismissedUpdateVersionCode READ dismissedUpdateVersionCode WRITE
            setDismissedUpdateVersionCode NOTIFY dismissedUpdateVersionCodeChanged)
    Q_PROPERTY(std::optional<QString> toast READ toast NOTIFY toastChanged)
    Q_PROPERTY(std::optional<sivaro::DonateConfig> donateConfig READ donateConfig WRITE setDonateConfig NOTIFY
            donateConfigChanged)
    Q_PROPERTY(bool updateRequired READ updateRequired WRITE setUpdateRequired NOTIFY updateRequiredChanged)

public:
    using Milliseconds = std::chrono::milliseconds;

    static inline const QString kSettingsKey = QStringLiteral("audioSettings");
    static inline const QString kLanguageKey = QStringLiteral("language");
    static inline const QString kOnboardingKey = QStringLiteral("onboardingDone");
    // Kept beside "language" so the stored settings read the same on every platform.
    static inline const QString kSystemLanguagesKey = QStringLiteral("AppleLanguages");

    struct Timing {
        // A run of settings changes is written once, this long after the last of them.
        Milliseconds saveDelay {400};
        Milliseconds toastDuration {2200};
        // Files opened within this time of the previous batch join its queue.
        Milliseconds appendWindow {2000};
        // Monotonic milliseconds; a clock step never turns a new batch into an appended one.
        std::function<qint64()> clockMs;
    };

    // What the model builds on. The player comes with its output route; the system-wide effect
    // may be absent, and its renderer then receives no settings.
    struct Wiring {
        std::function<std::unique_ptr<PlaybackControl>()> makePlayer;
        std::function<std::unique_ptr<SystemEffectControl>()> makeSystemEffect;
        OpenedFilesReader::ReadTrack readTrack;
        // A forced update check, asked for by the main window whenever it appears; the online
        // store's own check takes its place once the store exists.
        std::function<void()> checkForUpdate;
        // The online store on the player, with its stream resolver handed to the player (see
        // makeOnlineStore). None leaves the online side out: no update gate, no donation load.
        std::function<std::unique_ptr<OnlineStore>(PlaybackControl& player)> makeOnline;
        // Where the link opener hands the addresses it lets through; none is the desktop.
        LinkOpener::Open openUrl;
        // The Now Playing centre's name on the session bus; empty is the product's own. A test
        // that drives the player from the desktop side takes a name no other process holds.
        QString nowPlayingBusName;
        // Termination signals end the event loop (off in tests that never run one).
        bool quitOnSignals = true;
        Timing timing;
    };

    explicit AppModel(Wiring wiring, QObject* parent = nullptr);
    // The player on the desktop's default output device and the system-wide effect, both on
    // the session's PipeWire.
    static Wiring desktopWiring();
    // The product's online store: on the framework's player when the control wraps one.
    static std::unique_ptr<OnlineStore> makeOnlineStore(PlaybackControl& player);
    ~AppModel() override;

    [[nodiscard]] const AudioSettings& settings() const { return settings_; }
    void setSettings(const AudioSettings& settings);
    // Changes the settings in place; observers are told even when nothing changed.
    void editSettings(const std::function<void(AudioSettings&)>& edit);

    [[nodiscard]] const std::optional<QString>& language() const { return language_; }
    void setLanguage(const std::optional<QString>& code);
    [[nodiscard]] bool onboardingDone() const { return onboardingDone_; }
    void setOnboardingDone(bool done);
    [[nodiscard]] AppSection section() const { return section_; }
    void setSection(AppSection section);
    [[nodiscard]] bool showNowPlaying() const { return showNowPlaying_; }
    void setShowNowPlaying(bool show);
    [[nodiscard]] bool showQueue() const { return showQueue_; }
    void setShowQueue(bool show);
    [[nodiscard]] int searchFocusRequest() const { return searchFocusRequest_; }
    void setSearchFocusRequest(int request);
    [[nodiscard]] const std::optional<int>& dismissedUpdateVersionCode() const { return dismissedUpdateVersionCode_; }
    void setDismissedUpdateVersionCode(const std::optional<int>& code);
    [[nodiscard]] const std::optional<QString>& toast() const { return toast_; }
    [[nodiscard]] const std::optional<DonateConfig>& donateConfig() const { return donateConfig_; }
    void setDonateConfig(const std::optional<DonateConfig>& config);
    // A configuration that is enabled and offers a way to give.
    [[nodiscard]] bool canDonate() const;
    [[nodiscard]] bool updateRequired() const { return updateRequired_; }
    void setUpdateRequired(bool required);

    [[nodiscard]] PlaybackControl& player() const { return *player_; }
    [[nodiscard]] LibraryStore& library() const { return *library_; }
    // None until the system-wide effect exists.
    [[nodiscard]] SystemEffectControl* system() const { return system_.get(); }
    [[nodiscard]] NowPlayingCenter& nowPlaying() const { return *nowPlaying_; }
    // None until the online store exists.
    [[nodiscard]] OnlineStore* online() const { return online_.get(); }

    // The one way to the browser, the mail program and the file manager.
    [[nodiscard]] const LinkOpener& links() const { return links_; }

    // Shows one of the application's windows and brings it to the front; the application
    // installs how. Without it nothing opens.
    void setWindowOpener(OpenWindow open) { windowOpener_ = std::move(open); }
    void openWindow(SivaroWindow which) const;

    // The system-wide effect's status line.
    [[nodiscard]] QString systemStatus() const;

    // The short version, "?" when the application has none.
    [[nodiscard]] QString version() const;
    [[nodiscard]] QString versionWithBuild() const;

    void showToast(const QString& text);
    void go(AppSection section);
    // The folder chooser; every folder chosen is added to the library.
    void chooseFolder(QWidget* parent = nullptr);
    // Folders join the library; audio files are read and played, or appended to the queue when
    // they come soon after the previous batch. Paths that do not exist are skipped.
    void open(const QList<QUrl>& urls);
    void playFromLibrary(const Track& track);
    void playNext(const Track& track);
    void cycleRepeat();
    // Chooses the mode and switches the effect on.
    void setMode(SpatialMode mode);
    void checkForUpdate();

signals:
    void settingsChanged();
    void languageChanged();
    void onboardingDoneChanged();
    void sectionChanged();
    void showNowPlayingChanged();
    void showQueueChanged();
    void searchFocusRequestChanged();
    void dismissedUpdateVersionCodeChanged();
    void toastChanged();
    void donateConfigChanged();
    void updateRequiredChanged();

private:
    void restoreStoredState();
    void settingsChangedFrom(const AudioSettings& previous);
    void applySettings();
    void saveNow();
    void languageAssigned();
    void loadQtTranslations();
    void setToast(const std::optional<QString>& toast);
    void openedBatchRead(const QStringList& files, const QList<Track>& tracks);
    void terminate();
    void startOnline();
    [[nodiscard]] qint64 nowMs() const;

    Wiring wiring_;

    AudioSettings settings_;
    std::optional<QString> language_;
    bool onboardingDone_ = false;
    AppSection section_ = AppSection::library;
    bool showNowPlaying_ = false;
    bool showQueue_ = false;
    int searchFocusRequest_ = 0;
    std::optional<int> dismissedUpdateVersionCode_;
    std::optional<QString> toast_;
    std::optional<DonateConfig> donateConfig_;
    bool updateRequired_ = false;

    // Declared in the order they are built, so they go in reverse: the centre before the player
    // it refers to.
    std::unique_ptr<DonateClient> donate_;
    std::unique_ptr<PlaybackControl> player_;
    std::unique_ptr<OnlineStore> online_;
    std::unique_ptr<LibraryStore> library_;
    std::unique_ptr<SystemEffectControl> system_;
    std::unique_ptr<NowPlayingCenter> nowPlaying_;
    std::unique_ptr<QuitOnSignals> quitOnSignals_;
    std::unique_ptr<QTranslator> qtTranslator_;

    LinkOpener links_;
    OpenWindow windowOpener_;
    OpenedFilesReader openedFiles_;
    // When the last batch of opened files was handled, on the model's clock.
    std::optional<qint64> lastOpened_;
    QTimer saveTimer_ {this};
    QTimer toastTimer_ {this};
};

}  // namespace sivaro
