#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <vector>

// Records what a sink plays, from its monitor, with pw-record: 32-bit float stereo at a given
// rate.
class SinkRecording {
public:
    SinkRecording(QString sink, int rate);
    ~SinkRecording();
    SinkRecording(const SinkRecording&) = delete;
    SinkRecording& operator=(const SinkRecording&) = delete;

    // False when pw-record could not be started.
    bool start();
    // Stops recording and returns the left channel of what was recorded.
    std::vector<float> stopAndReadLeft();

private:
    QString m_sink;
    int m_rate;
    QTemporaryDir m_dir;
    QProcess m_recorder;
};
