#pragma once

#include "App/AppModel.h"
#include "Data/L10n.h"
#include "../App/RecordingPlayer.h"
#include "../Components/ThemedApp.h"
#include "ScratchUserFolders.h"

#include <QSignalSpy>

#include <functional>
#include <memory>

// The real application model over a silent player and a scratch settings store, in English, with
// the theme installed: what the studio pages are built on in the program.
class StudioModel {
public:
    using PlayerFactory = std::function<std::unique_ptr<sivaro::PlaybackControl>()>;

    // A silent recording player unless the test brings its own.
    explicit StudioModel(PlayerFactory makePlayer = {})
    {
        useTheme();
        sivaro::L10n::select(QStringLiteral("en"));
        sivaro::AppModel::Wiring wiring;
        wiring.makePlayer = makePlayer ? std::move(makePlayer) : recordingPlayerFactory();
        wiring.quitOnSignals = false;
        wiring.timing.clockMs = [] { return qint64(0); };
        model_ = std::make_unique<sivaro::AppModel>(std::move(wiring));
        changes_ = std::make_unique<QSignalSpy>(model_.get(), &sivaro::AppModel::settingsChanged);
    }

    [[nodiscard]] sivaro::AppModel& model() { return *model_; }
    [[nodiscard]] const sivaro::AudioSettings& settings() const { return model_->settings(); }
    // Writes one changed settings value, as an edit elsewhere would, and forgets its notification.
    void assign(const std::function<void(sivaro::AudioSettings&)>& change)
    {
        sivaro::AudioSettings next = settings();
        change(next);
        model_->setSettings(next);
        takeChanges();
    }
    // Notifications of changed settings since the last call.
    qsizetype takeChanges()
    {
        const qsizetype count = changes_->size();
        changes_->clear();
        return count;
    }

private:
    ScratchUserFolders home_;
    std::unique_ptr<sivaro::AppModel> model_;
    std::unique_ptr<QSignalSpy> changes_;
};
