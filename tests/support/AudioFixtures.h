#pragma once

#include <QString>
#include <QStringList>

// Real audio and image files made at test time with the ffmpeg command-line tool: sines in any
// of the library's fourteen formats, tagged, with an embedded picture where the container
// holds one. Nothing generated is committed.
class AudioFixtures {
public:
    struct Options {
        int sampleRate = 44100;
        // Exact length in frames; formats with encoder delay or frame padding round it.
        qint64 frames = 31 * 44100;
        QString title;
        QString artist;
        QString album;
        // An image file to embed; ignored by containers without pictures (see holdsPictures).
        QString picture;
    };

    // mp3 m4a m4b aac flac wav aif aiff caf alac mp2 ac3 opus ogg
    static const QStringList& extensions();
    static bool holdsPictures(const QString& extension);
    // Whether ffmpeg writes title, artist and album into this container (raw MPEG layer II and
    // AC-3 streams have no place for them).
    static bool holdsTags(const QString& extension);

    // Writes a 440 Hz sine to `path`, its format chosen by the extension. False on failure.
    static bool makeAudio(const QString& path, const Options& options);
    // A plain picture of one ffmpeg colour ("red", "#20a0ff"); the format follows the extension.
    static bool makeImage(const QString& path, int width, int height, const QString& colour);

    // Runs ffmpeg with these arguments after "-hide_banner -loglevel error -y"; the last
    // argument is the output file, whose folder is created first.
    static bool ffmpeg(const QStringList& arguments);
};
