/*
 * Runs pw-record as a child process writing a WAV file into a temporary folder, then stops it and
 * picks the left samples out of that file. Call start() first and stopAndReadLeft() once the sound
 * has played.
 */
#include "SinkRecording.h"

#include <QFile>

#include <cstring>

SinkRecording::SinkRecording(QString sink, int rate)
    : m_sink(std::move(sink))
    , m_rate(rate)
{
}

SinkRecording::~SinkRecording()
{
    if (m_recorder.state() != QProcess::NotRunning) {
        m_recorder.terminate();
        m_recorder.waitForFinished(5000);
    }
}

bool SinkRecording::start()
{
    m_recorder.start(QStringLiteral("pw-record"),
                     {QStringLiteral("--target"), m_sink, QStringLiteral("-P"),
                      QStringLiteral("{ stream.capture.sink = true }"), QStringLiteral("--rate"), QString::number(m_rate),
                      QStringLiteral("--channels"), QStringLiteral("2"), QStringLiteral("--format"), QStringLiteral("f32"),
                      m_dir.filePath(QStringLiteral("monitor.wav"))});
    return m_recorder.waitForStarted(5000);
}

std::vector<float> SinkRecording::stopAndReadLeft()
{
    // A polite stop that lets the recorder finish its file before it is read.
    m_recorder.terminate();
    m_recorder.waitForFinished(5000);
    QFile file(m_dir.filePath(QStringLiteral("monitor.wav")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray wav = file.readAll();
    const qsizetype data = wav.indexOf("data");
    if (data < 0)
        return {};
    constexpr qsizetype kFrameBytes = 2 * sizeof(float);
    // Skips the chunk's 4-byte name and 4-byte size. With "data" at 44 in a 132-byte file, 80
    // bytes remain, which is 10 frames of 8; a partial last frame is dropped.
    const char* samples = wav.constData() + data + 8;
    std::vector<float> left(size_t((wav.size() - data - 8) / kFrameBytes));
    // memcpy because the samples need not be aligned for float.
    for (size_t i = 0; i < left.size(); ++i)
        std::memcpy(&left[i], samples + qsizetype(i) * kFrameBytes, sizeof(float));
    return left;
}
