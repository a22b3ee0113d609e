#pragma once

#include <QString>

// A null sink of the test's own in the session's PipeWire, so that what a test plays and
// records back is not mixed with other tests playing into the shared test sink at the same
// time. Created with pw-cli (it outlives that client) and destroyed with the object.
class PrivateSink {
public:
    PrivateSink();
    ~PrivateSink();
    PrivateSink(const PrivateSink&) = delete;
    PrivateSink& operator=(const PrivateSink&) = delete;

    // False when the sink did not appear within a few seconds.
    [[nodiscard]] bool ready() const { return m_ready; }
    [[nodiscard]] QString name() const { return m_name; }

private:
    QString m_name;
    bool m_ready = false;
};
