#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace sivaro {

// Where a stream is read from: the address and the headers every request of it carries.
struct StreamTarget {
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    // The address itself holds a login (a token in its query): like credential headers, it
    // keeps every redirect inside its origin.
    bool addressCarriesCredentials = false;

    [[nodiscard]] bool keepsRedirectsInOrigin() const { return addressCarriesCredentials || !headers.isEmpty(); }
};

// Turns a track's path into the address the stream decoder reads. Runs on the main thread;
// `done` is called there too, with nothing when the path cannot be resolved.
class StreamResolver {
public:
    using Done = std::function<void(std::optional<StreamTarget>)>;

    virtual ~StreamResolver() = default;

    // `fresh`: the address given earlier failed before any sound; do not reuse it.
    virtual void resolve(const QString& path, bool fresh, Done done) = 0;
    // A stream of this path failed: forget what was kept for it.
    virtual void forget(const QString& path) { (void)path; }

    // Whether a stream of this path that failed before any sound is worth one more try with a
    // freshly resolved address, as a signed address that expired is. Asked on the decoder's
    // thread, so it must depend on the path alone.
    [[nodiscard]] virtual bool retriesFailedOpen(const QString& path) const
    {
        (void)path;
        return false;
    }
};

// The resolver until the online store provides its own: web addresses as they are, a path
// without scheme as a file; anything else cannot be resolved.
class PassThroughStreamResolver final : public StreamResolver {
public:
    void resolve(const QString& path, bool fresh, Done done) override;
};

}  // namespace sivaro
