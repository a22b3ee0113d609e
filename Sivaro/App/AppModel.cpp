/*
 * Builds the playback, library, effect and online objects from the factories in Wiring, connects
 * them, and holds the state the interface observes. Stored values are restored first, then the
 * parts are built, and only then are the settings applied to them. Setters go through one helper
 * that compares, stores and signals; sound settings are also applied at once and saved after a
 * delay. Opened files take a round trip through the reader and come back in openedBatchRead.
 * Online work starts from the event loop, and terminate() does the last save when the application
 * quits.
 */
#include "App/AppModel.h"

#include "App/QuitOnSignals.h"
#include "Audio/NowPlayingCenter.h"
#include "Audio/OutputDevice.h"
#include "Audio/PlayerPlayback.h"
#include "Audio/SystemEffectHandle.h"
#include "Data/BuildInfo.h"
#include "Data/L10n.h"
#include "Data/LibraryStore.h"
#include "Data/Scanner.h"
#include "Online/DonateClient.h"
#include "Online/OnlineFiles.h"
#include "Online/OnlineStore.h"
#include "Platform/PipeWireOutput.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QTranslator>

namespace sivaro {

namespace {

// The artwork file of a track, for the desktop's media controls, which take an address.
std::optional<QUrl> artworkFile(const Track& track)
{
    // Nothing is returned for a track without a key, nor for one whose artwork file is not on disk
    // at the time of the call.
    if (!track.artworkKey)
        return std::nullopt;
    const QUrl url = OnlineFiles::artworkURL(*track.artworkKey);
    if (url.isEmpty() || !QFileInfo::exists(url.toLocalFile()))
        return std::nullopt;
    return url;
}

std::function<qint64()> monotonicClock()
{
    // Shared because std::function copies its target: each copy of the clock then counts from the
    // same start.
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    return [started] { return started->elapsed(); };
}

void configureDelay(QTimer& timer, AppModel::Milliseconds delay)
{
    timer.setSingleShot(true);
    // A coarse timer may fire up to 5 % early; these delays are promises to the user.
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(delay);
}

// Stores the value before it signals, so a listener that calls the getter sees the new value. An
// equal value changes nothing and emits nothing.
template <typename T, typename Signal>
void assign(AppModel* model, T& member, const T& value, Signal changed)
{
    if (member == value)
        return;
    member = value;
    emit(model->*changed)();
}

}  // namespace

AppModel::AppModel(Wiring wiring, QObject* parent)
    : QObject(parent)
    , wiring_(std::move(wiring))
    , links_(wiring_.openUrl)
    , openedFiles_(wiring_.readTrack ? wiring_.readTrack : OpenedFilesReader::ReadTrack(&Scanner::readTrack))
{
    // A clock supplied in the wiring is kept, which lets a caller control the time that decides
    // between playing and appending.
    if (!wiring_.timing.clockMs)
        wiring_.timing.clockMs = monotonicClock();
    configureDelay(saveTimer_, wiring_.timing.saveDelay);
    configureDelay(toastTimer_, wiring_.timing.toastDuration);
    connect(&saveTimer_, &QTimer::timeout, this, &AppModel::saveNow);
    connect(&toastTimer_, &QTimer::timeout, this, [this] { setToast(std::nullopt); });
    connect(&openedFiles_, &OpenedFilesReader::batchRead, this, &AppModel::openedBatchRead);

    // Writes the members directly, without signals or saving. It comes before the parts are built
    // because applySettings() and the texts depend on these values.
    restoreStoredState();
    L10n::select(language_);
    languageAssigned();

    if (wiring_.makeOnline)
        donate_ = std::make_unique<DonateClient>();
    player_ = wiring_.makePlayer();
    // Playback is not blocked by default; the online branch below replaces this gate once there is
    // a store to ask.
    player_->setTransportBlocked([] { return false; });
    if (wiring_.makeOnline) {
        online_ = wiring_.makeOnline(*player_);
        // Takes over the state the store already has; onUpdateChange, installed further down,
        // covers later changes.
        setUpdateRequired(online_->update().level == UpdateInfo::Level::required);
        // Read at every use: the gate follows each new update state at once.
        player_->setTransportBlocked([store = QPointer<OnlineStore>(online_.get())] {
            const OnlineStore* current = store.data();
            return current != nullptr && current->update().level == UpdateInfo::Level::required;
        });
    }

    library_ = std::make_unique<LibraryStore>();
    if (wiring_.makeSystemEffect)
        system_ = wiring_.makeSystemEffect();

    // The callbacks hold a weak pointer, so one that arrives after the model is gone does nothing.
    QPointer<AppModel> weak(this);
    if (online_) {
        online_->onUpdateChange = [weak](const UpdateInfo& info) {
            if (weak)
                weak->setUpdateRequired(info.level == UpdateInfo::Level::required);
        };
    }
    // Needs player_ and, where there is one, system_ to be built already: this is how the restored
    // settings first reach both renderers.
    applySettings();
    player_->setOnFailed([weak](const Track& track) {
        if (weak)
            weak->showToast(L("mac_file_failed", track.title));
    });
    nowPlaying_ = std::make_unique<NowPlayingCenter>(*player_, &artworkFile,
        wiring_.nowPlayingBusName.isEmpty() ? NowPlayingCenter::kBusName : wiring_.nowPlayingBusName);
    // The raw pointer is good only while nowPlaying_ lives. That member is destroyed before
    // player_, which is why the destructor clears this callback first.
    player_->setOnStateChange([center = nowPlaying_.get()] { center->refresh(); });
    // A file requested through the media controls takes the same path as one handed to the
    // application, including the append window.
    connect(nowPlaying_.get(), &NowPlayingCenter::openRequested, this, [this](const QUrl& file) { open({file}); });

    // The destructor does not save, so a change still waiting for saveTimer_ at quit is written
    // through this connection.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &AppModel::terminate);
    if (wiring_.quitOnSignals)
        quitOnSignals_ = std::make_unique<QuitOnSignals>();

    // Both wait for the event loop, so the first window goes up first: the library's publish of
    // a large cached library, and the TLS layer the first request loads.
    if (!library_->folders().isEmpty())
        QTimer::singleShot(0, library_.get(), &LibraryStore::rescan);
    QTimer::singleShot(0, this, &AppModel::startOnline);
}

std::unique_ptr<OnlineStore> AppModel::makeOnlineStore(PlaybackControl& player)
{
    // Null for a control of another type: the store is then built without a player, and no stream
    // resolver is installed.
    auto* playback = dynamic_cast<PlayerPlayback*>(&player);
    auto store = std::make_unique<OnlineStore>(playback ? &playback->player() : nullptr, false, true);
    if (playback)
        playback->player().setStreams(store->streams());
    return store;
}

namespace {

// The update state without forcing a check, then this platform's donation configuration; a
// failure leaves the configuration empty.
QCoro::Task<> refreshOnline(QPointer<AppModel> model, QPointer<OnlineStore> store, DonateClient* donate)
{
    // The model may be destroyed during either wait, so it is checked after each one. The donate
    // pointer is owned by the model, and the first check therefore covers it too.
    co_await store->refreshUpdate();
    if (!model)
        co_return;
    const OnlineResult<DonateConfig> config = co_await donate->load(DonateClient::Platform::linux);
    if (model && config)
        model->setDonateConfig(config.value());
}

}  // namespace

void AppModel::startOnline()
{
    // donate_ is created under the same makeOnline condition as online_, so it is set whenever the
    // store exists.
    if (online_)
        refreshOnline(this, online_.get(), donate_.get());
}

AppModel::Wiring AppModel::desktopWiring()
{
    // makeOnline and checkForUpdate stay empty here; a caller that wants the online side sets
    // makeOnline before constructing the model.
    Wiring wiring;
    wiring.makePlayer = [] {
        return std::make_unique<PlayerPlayback>(std::make_unique<OutputDevice>(), std::make_unique<PipeWireOutput>());
    };
    wiring.makeSystemEffect = [] { return std::make_unique<SystemEffectHandle>(); };
    return wiring;
}

AppModel::~AppModel()
{
    // The player may report while it is taken apart; nothing it reports to outlives this.
    player_->setOnStateChange({});
    player_->setOnFailed({});
}

void AppModel::restoreStoredState()
{
    const QSettings store;
    // Missing or unreadable settings leave the defaults of AudioSettings in place.
    if (const std::optional<AudioSettings> stored = AudioSettings::fromJsonText(store.value(kSettingsKey).toByteArray()))
        settings_ = *stored;
    const QVariant language = store.value(kLanguageKey);
    // With no stored key language_ stays empty, which loadQtTranslations() takes as the system
    // locale.
    if (language.isValid())
        language_ = language.toString();
    onboardingDone_ = store.value(kOnboardingKey, false).toBool();
}

void AppModel::setSettings(const AudioSettings& settings)
{
    // Copied before the assignment, since settingsChangedFrom() needs the old value to tell
    // whether there is anything to apply.
    const AudioSettings previous = settings_;
    assign(this, settings_, settings, &AppModel::settingsChanged);
    settingsChangedFrom(previous);
}

void AppModel::editSettings(const std::function<void(AudioSettings&)>& edit)
{
    const AudioSettings previous = settings_;
    edit(settings_);
    emit settingsChanged();
    settingsChangedFrom(previous);
}

void AppModel::settingsChangedFrom(const AudioSettings& previous)
{
    // An edit that ends with the same values has already signalled, but it is neither applied nor
    // saved.
    if (settings_ == previous)
        return;
    applySettings();
    // Each change restarts the wait: with 400 ms, changes at 0, 100 and 300 ms give one write at
    // 700 ms.
    saveTimer_.start();
}

void AppModel::applySettings()
{
    player_->renderer().apply(settings_);
    if (system_)
        system_->renderer().apply(settings_);
}

void AppModel::saveNow()
{
    // Called directly at quit as well as by the timer; stopping it keeps a pending save from
    // writing the same settings again.
    saveTimer_.stop();
    QSettings().setValue(kSettingsKey, QString::fromUtf8(settings_.toJsonText()));
}

void AppModel::setLanguage(const std::optional<QString>& code)
{
    // Listeners rebuild their texts on the change signal, so the new table must be in place.
    L10n::select(code);
    assign(this, language_, code, &AppModel::languageChanged);
    QSettings store;
    if (language_)
        store.setValue(kLanguageKey, *language_);
    else
        store.remove(kLanguageKey);
    // Runs even when the code equals the old one and no signal was sent, so the second stored key
    // and Qt's translations are refreshed each time.
    languageAssigned();
}

void AppModel::languageAssigned()
{
    QSettings store;
    // The same choice as under kLanguageKey, stored as a list of one. Following the system removes
    // the key instead of storing an empty list.
    if (language_)
        store.setValue(kSystemLanguagesKey, QStringList {*language_});
    else
        store.remove(kSystemLanguagesKey);
    loadQtTranslations();
}

// The dialogs and standard buttons Qt draws follow the interface language.
void AppModel::loadQtTranslations()
{
    // The old translator goes out before its replacement is loaded, so two languages are never
    // installed together.
    if (qtTranslator_)
        QCoreApplication::removeTranslator(qtTranslator_.get());
    qtTranslator_ = std::make_unique<QTranslator>();
    const QLocale locale = language_ ? QLocale(*language_) : QLocale::system();
    // QTranslator falls back from the specific name to the general one, for example from
    // qtbase_de_AT to qtbase_de. If none loads, no translator is kept and Qt shows its built-in
    // texts.
    if (qtTranslator_->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTranslator_.get());
    else
        qtTranslator_.reset();
}

void AppModel::setOnboardingDone(bool done)
{
    assign(this, onboardingDone_, done, &AppModel::onboardingDoneChanged);
    QSettings().setValue(kOnboardingKey, onboardingDone_);
}

void AppModel::setSection(AppSection section) { assign(this, section_, section, &AppModel::sectionChanged); }

void AppModel::setShowNowPlaying(bool show) { assign(this, showNowPlaying_, show, &AppModel::showNowPlayingChanged); }

void AppModel::setShowQueue(bool show) { assign(this, showQueue_, show, &AppModel::showQueueChanged); }

void AppModel::setSearchFocusRequest(int request)
{
    assign(this, searchFocusRequest_, request, &AppModel::searchFocusRequestChanged);
}

void AppModel::setDismissedUpdateVersionCode(const std::optional<int>& code)
{
    assign(this, dismissedUpdateVersionCode_, code, &AppModel::dismissedUpdateVersionCodeChanged);
}

void AppModel::setDonateConfig(const std::optional<DonateConfig>& config)
{
    assign(this, donateConfig_, config, &AppModel::donateConfigChanged);
}

bool AppModel::canDonate() const { return donateConfig_ && donateConfig_->enabled && donateConfig_->hasMacChannel(); }

void AppModel::setUpdateRequired(bool required)
{
    assign(this, updateRequired_, required, &AppModel::updateRequiredChanged);
}

void AppModel::setToast(const std::optional<QString>& toast) { assign(this, toast_, toast, &AppModel::toastChanged); }

QString AppModel::version() const
{
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QStringLiteral("?") : version;
}

QString AppModel::versionWithBuild() const
{
    return QStringLiteral("%1 (build %2)").arg(version()).arg(BuildInfo::buildNumber());
}

void AppModel::openWindow(SivaroWindow which) const
{
    // Without an installed opener the request is dropped, not remembered for later.
    if (windowOpener_)
        windowOpener_(which);
}

QString AppModel::systemStatus() const
{
    const SystemEffect::State state = system_ ? system_->state() : SystemEffect::State();
    switch (state.kind) {
    case SystemEffect::State::Kind::off:
        break;
    case SystemEffect::State::Kind::waiting:
        return L("mac_system_waiting");
    case SystemEffect::State::Kind::active:
        return L("mac_system_active", qint64(system_->latencyMs()));
    case SystemEffect::State::Kind::failed:
        return L("mac_system_failed", state.message);
    }
    return L("mac_system_off");
}

void AppModel::showToast(const QString& text)
{
    // Repeating the text on show sends no signal but still extends its time. With 2200 ms, toasts
    // at 0 and 1500 ms are cleared at 3700 ms.
    setToast(text);
    toastTimer_.start();
}

void AppModel::go(AppSection section)
{
    setSection(section);
    setShowNowPlaying(false);
}

void AppModel::chooseFolder(QWidget* parent)
{
    // The platform's own dialog cannot be told to take several folders.
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    // Directory mode lets the user pick one folder, so the views are switched to multiple
    // selection. They are widgets of Qt's own dialog, hence the DontUseNativeDialog option has to
    // be set first.
    for (QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>())
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    if (!music.isEmpty() && QFileInfo(music).isDir())
        dialog.setDirectory(music);
    dialog.setLabelText(QFileDialog::Accept, L("mac_choose_folder"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    for (const QUrl& folder : dialog.selectedUrls())
        library_->add(folder);
    setOnboardingDone(true);
    go(AppSection::library);
}

void AppModel::open(const QList<QUrl>& urls)
{
    // Folders are added within the loop while files are collected for one read. Two songs and a
    // folder give one library addition and one batch of two.
    QStringList files;
    for (const QUrl& url : urls) {
        // A URL that is not local gives an empty path here, and the next check skips it.
        const QFileInfo info(url.toLocalFile());
        if (!url.isLocalFile() || !info.exists())
            continue;
        if (info.isDir()) {
            library_->add(url);
            setOnboardingDone(true);
        } else {
            files.append(info.filePath());
        }
    }
    if (files.isEmpty())
        return;
    setOnboardingDone(true);
    // The result arrives later through batchRead, so nothing has been played when open() returns.
    openedFiles_.read(files);
}

// Takes the paths that were requested and the tracks that could be read from them; a path without
// a matching track counts as failed.
void AppModel::openedBatchRead(const QStringList& files, const QList<Track>& tracks)
{
    for (const QString& file : files) {
        const bool read = std::any_of(tracks.cbegin(), tracks.cend(), [&](const Track& track) { return track.path == file; });
        if (!read) {
            showToast(L("mac_file_failed", QFileInfo(file).fileName()));
            // One toast is enough for the batch: a second would replace the first at once.
            break;
        }
    }
    const qint64 now = nowMs();
    // Measured from the previous batch, not from the first. With 2000 ms, batches at 0, 1500 and
    // 3000 ms play the first and append the other two; one at exactly 2000 ms after the last plays
    // afresh.
    if (!lastOpened_ || now - *lastOpened_ >= wiring_.timing.appendWindow.count())
        player_->play(tracks, 0);
    else
        player_->addToQueue(tracks);
    lastOpened_ = now;
}

qint64 AppModel::nowMs() const { return wiring_.timing.clockMs(); }

void AppModel::playFromLibrary(const Track& track)
{
    // Hands over the whole library list with the position of the chosen track, not that track
    // alone.
    const QList<Track>& tracks = library_->tracks();
    const qsizetype index = tracks.indexOf(track);
    player_->play(tracks, index < 0 ? 0 : index);
}

void AppModel::playNext(const Track& track)
{
    player_->playNext({track});
    showToast(L("shared_playing_next", track.title));
}

void AppModel::cycleRepeat()
{
    player_->cycleRepeat();
    // The mode is read after the change, so the toast names the new one. The text key is built
    // from the mode's raw string, so each mode needs its own toast_repeat_ entry.
    showToast(L(QStringLiteral("toast_repeat_") + rawString(player_->queue().repeatMode())));
}

void AppModel::setMode(SpatialMode mode)
{
    // Two edits mean two settingsChanged signals, and at the first the effect may still be off.
    // The save timer restarts, so both still end in one write.
    editSettings([mode](AudioSettings& settings) { settings.mode = mode; });
    editSettings([](AudioSettings& settings) { settings.spatialEnabled = true; });
}

void AppModel::checkForUpdate()
{
    // The store takes precedence; the wired check runs only when there is none.
    if (online_)
        online_->checkForUpdate();
    else if (wiring_.checkForUpdate)
        wiring_.checkForUpdate();
}

// The process is going away: what is pending is done now, nothing is awaited.
void AppModel::terminate()
{
    // Written at once because the event loop is ending and saveTimer_ can no longer be relied on
    // to fire.
    saveNow();
    if (system_)
        system_->shutDown();
}

}  // namespace sivaro
