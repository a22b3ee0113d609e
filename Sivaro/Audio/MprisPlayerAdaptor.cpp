/*
 * Exposes the player over D-Bus by passing each property access and method call straight to the
 * center. It keeps no playback state of its own, so the rules for bad values or an empty queue do
 * not belong here.
 */
#include "Audio/MprisPlayerAdaptor.h"

#include "Audio/NowPlayingCenter.h"

namespace sivaro {

// The center is also the parent object, so Qt deletes the adaptor with it and the pointer needs no
// check.
MprisPlayerAdaptor::MprisPlayerAdaptor(NowPlayingCenter* center)
    : QDBusAbstractAdaptor(center)
    , center_(center)
{
}

QString MprisPlayerAdaptor::playbackStatus() const { return center_->playbackStatus(); }

QString MprisPlayerAdaptor::loopStatus() const { return center_->loopStatus(); }

void MprisPlayerAdaptor::setLoopStatus(const QString& status) { center_->setLoopStatus(status); }

bool MprisPlayerAdaptor::shuffle() const { return center_->shuffle(); }

void MprisPlayerAdaptor::setShuffle(bool on) { center_->setShuffle(on); }

QVariantMap MprisPlayerAdaptor::metadata() const { return center_->metadata(); }

double MprisPlayerAdaptor::volume() const { return center_->volume(); }

void MprisPlayerAdaptor::setVolume(double volume) { center_->setVolume(volume); }

// MPRIS counts time in microseconds: 1.5 seconds is 1500000.
qlonglong MprisPlayerAdaptor::position() const { return center_->positionUs(); }

bool MprisPlayerAdaptor::hasCurrent() const { return center_->hasCurrent(); }

bool MprisPlayerAdaptor::canSeek() const { return center_->canSeek(); }

void MprisPlayerAdaptor::Next() { center_->next(); }

void MprisPlayerAdaptor::Previous() { center_->previous(); }

void MprisPlayerAdaptor::Pause() { center_->pause(); }

void MprisPlayerAdaptor::PlayPause() { center_->playPause(); }

void MprisPlayerAdaptor::Stop() { center_->stop(); }

void MprisPlayerAdaptor::Play() { center_->play(); }

// The offset is relative to the current position, and a negative one seeks back.
void MprisPlayerAdaptor::Seek(qlonglong Offset) { center_->seekBy(Offset); }

// Unlike Seek, this position is absolute and tied to the given track.
void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath& TrackId, qlonglong Position)
{
    center_->setPosition(TrackId, Position);
}

void MprisPlayerAdaptor::OpenUri(const QString& Uri) { center_->openUri(Uri); }

}  // namespace sivaro
