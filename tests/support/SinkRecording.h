#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <vector>

// Records what the test session's null sink plays, from its monitor, with pw-record: 32-bit
// float stereo at a given rate. The sink is named by SIVARO_TEST_SINK (default
// "sivaro_test_sink").
class SinkRecording {
public:
    explicit SinkRecording(int rate);
    ~SinkRecording();
    SinkRecording(const SinkRecording&) = delete;
    SinkRecording& operator=(const SinkRecording&) = delete;

    static QString sinkName();

    // False when pw-record could not be started.
    bool start();
    // Stops recording and returns the left channel of what was recorded.
    std::vector<float> stopAndReadLeft();

private:
    int m_rate;
    QTemporaryDir m_dir;
    QProcess m_recorder;
};
