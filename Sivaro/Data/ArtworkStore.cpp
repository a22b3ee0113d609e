/*
 * Turns picture bytes into a key and a thumbnail file. store() hashes the bytes first and decodes
 * them only when no file of that name exists yet.
 */
#include "Data/ArtworkStore.h"

#include "Online/OnlineFiles.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace sivaro {

namespace {

constexpr quint64 kFnvOffsetBasis = 0xcbf29ce484222325ULL;
constexpr quint64 kFnvPrime = 0x100000001b3ULL;

bool isAcceptedFormat(const QByteArray& format)
{
    static const QList<QByteArray> accepted { "jpeg", "jpg", "png", "gif", "bmp", "webp" };
    return accepted.contains(format.toLower());
}

}  // namespace

QString ArtworkStore::key(const QByteArray& bytes)
{
    quint64 hash = kFnvOffsetBasis;
    for (const char byte : bytes) {
        // Without the cast a byte above 0x7F could sign-extend and flip the upper 56 bits of the
        // hash.
        hash ^= static_cast<unsigned char>(byte);
        hash *= kFnvPrime;
    }
    // Empty input leaves the basis unchanged and gives "cbf29ce484222325-0.jpg".
    return QString::number(hash, 16) + QLatin1Char('-') + QString::number(bytes.size()) + QStringLiteral(".jpg");
}

std::optional<QString> ArtworkStore::store(const QByteArray& bytes)
{
    const QString name = key(bytes);
    const QString path = OnlineFiles::artworkURL(name).toLocalFile();
    if (QFileInfo::exists(path))
        return name;
    const std::optional<QByteArray> jpeg = thumbnail(bytes);
    if (!jpeg || !OnlineFiles::writeFile(path, *jpeg))
        return std::nullopt;
    return name;
}

std::optional<QByteArray> ArtworkStore::thumbnail(const QByteArray& bytes)
{
    QBuffer source;
    source.setData(bytes);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source);
    // The format is detected from the content; unrecognised data gives an empty name, which is not
    // in the list either.
    if (!isAcceptedFormat(reader.format()))
        return std::nullopt;
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // 3000 x 2000 becomes 600 x 400. The size is the one before rotation, which does not matter
    // because the bounding box is square.
    if (size.isValid() && (size.width() > kMaxThumbnailSide || size.height() > kMaxThumbnailSide))
        reader.setScaledSize(size.scaled(kMaxThumbnailSide, kMaxThumbnailSide, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    QByteArray jpeg;
    QBuffer target(&jpeg);
    target.open(QIODevice::WriteOnly);
    if (!image.save(&target, "JPEG", kJpegQuality))
        return std::nullopt;
    return jpeg;
}

}  // namespace sivaro
