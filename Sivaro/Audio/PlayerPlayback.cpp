#include "Audio/PlayerPlayback.h"

#include "Platform/AudioOutput.h"

namespace sivaro {

PlayerPlayback::PlayerPlayback(
    std::unique_ptr<AudioOutputRoute> route, std::unique_ptr<AudioOutput> output, Player::Options options)
    : route_(std::move(route))
    , player_(std::make_unique<Player>(*route_, std::move(output), std::move(options)))
{
    PlaybackNotifier* notifier = &changes();
    QObject::connect(player_.get(), &Player::queueChanged, notifier, &PlaybackNotifier::queueChanged);
    QObject::connect(player_.get(), &Player::isPlayingChanged, notifier, &PlaybackNotifier::isPlayingChanged);
    QObject::connect(player_.get(), &Player::positionMsChanged, notifier, &PlaybackNotifier::positionMsChanged);
    QObject::connect(player_.get(), &Player::volumeChanged, notifier, &PlaybackNotifier::volumeChanged);
    QObject::connect(player_.get(), &Player::headphonesChanged, notifier, &PlaybackNotifier::headphonesChanged);
}

PlayerPlayback::~PlayerPlayback() = default;

// The player calls its callbacks unconditionally; an empty one becomes one that does nothing.
void PlayerPlayback::setOnStateChange(std::function<void()> callback)
{
    player_->onStateChange = callback ? std::move(callback) : [] { };
}

void PlayerPlayback::setOnFailed(std::function<void(const Track&)> callback)
{
    player_->onFailed = callback ? std::move(callback) : [](const Track&) { };
}

void PlayerPlayback::setTransportBlocked(std::function<bool()> blocked)
{
    player_->transportBlocked = blocked ? std::move(blocked) : [] { return false; };
}

}  // namespace sivaro
