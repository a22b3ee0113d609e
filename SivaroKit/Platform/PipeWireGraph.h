#pragma once

#include <QMap>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace sivaro {

// One route of a device (a jack, a speaker, a Bluetooth profile) as the device reports it.
struct PipeWireRoute {
    enum class Direction { input, output };

    Direction direction = Direction::output;
    // The card.profile.device of the node the route belongs to.
    int device = -1;
    QString name;
    // The route's port.type ("headphones", "speaker", "line", "hdmi", ...), empty when unknown.
    QString portType;

    bool operator==(const PipeWireRoute&) const = default;
};

struct PipeWireNode {
    uint32_t id = 0;
    QMap<QString, QString> props;
    // The rate of the format the node runs at; none while it is suspended.
    std::optional<uint32_t> formatRate;

    [[nodiscard]] QString prop(const char* key) const { return props.value(QLatin1String(key)); }
};

struct PipeWireDevice {
    uint32_t id = 0;
    QMap<QString, QString> props;
    std::vector<PipeWireRoute> routes;

    [[nodiscard]] QString prop(const char* key) const { return props.value(QLatin1String(key)); }
};

// A program connected to the server; "pipewire.sec.pid" is its process as the server saw it.
struct PipeWireClient {
    uint32_t id = 0;
    QMap<QString, QString> props;

    [[nodiscard]] QString prop(const char* key) const { return props.value(QLatin1String(key)); }
};

// What the PipeWire server has announced, as last seen on the main thread: nodes, devices and
// the properties of the "default" and "settings" metadata.
struct PipeWireGraph {
    std::map<uint32_t, PipeWireNode> nodes;
    std::map<uint32_t, PipeWireDevice> devices;
    std::map<uint32_t, PipeWireClient> clients;
    // metadata name -> (subject, key) -> value
    std::map<QString, std::map<std::pair<uint32_t, QString>, QString>> metadata;

    [[nodiscard]] const PipeWireNode* node(uint32_t id) const;
    [[nodiscard]] const PipeWireNode* nodeNamed(const QString& name) const;
    [[nodiscard]] const PipeWireDevice* device(uint32_t id) const;
    // The client that made the node; none while it is not known yet.
    [[nodiscard]] const PipeWireClient* clientOf(const PipeWireNode& node) const;
    [[nodiscard]] std::optional<QString> metadataValue(const QString& name, uint32_t subject, const QString& key) const;
    // The subjects of `name` whose `key` holds `value`.
    [[nodiscard]] std::vector<uint32_t> subjectsWith(const QString& name, const QString& key, const QString& value) const;
};

}  // namespace sivaro
