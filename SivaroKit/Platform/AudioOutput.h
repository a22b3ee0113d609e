#pragma once

#include "Platform/AudioSource.h"

#include <QObject>

#include <memory>

namespace sivaro {

// A device that pulls stereo frames from an AudioSource: the player's output stage.
//
// Lifecycle, every call on the main thread:
//   attach(source, rate)  only while stopped; replaces any earlier source.
//   prepare()             opens the device for the attached rate; false when it cannot.
//   start()               the source is pulled from now on (prepares first if needed).
//   pause()               pulling stops; the device stays open so start() resumes at once.
//   stop()                closes the device. When stop() returns, the source is not being
//                         pulled and will not be pulled again until the next start(), so the
//                         caller may reconfigure what the source renders.
// isRunning() is true between a successful start() and the next pause() or stop().
//
// configurationChanged() and deviceLost() are emitted on the main thread: the first when the
// device's format changed under the output (the caller rebuilds at the new rate), the second
// when the device went away and the output stopped pulling.
class AudioOutput : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void attach(std::shared_ptr<AudioSource> source, double sampleRate) = 0;
    virtual bool prepare() = 0;
    virtual bool start() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    [[nodiscard]] virtual bool isRunning() const = 0;

signals:
    void configurationChanged();
    void deviceLost();
};

}  // namespace sivaro
