/*
 * Decides from graph properties whether a sink is worn on the head, trying the plainest evidence
 * first: bus and form factor, then the active routes, then a USB device that also has an input.
 * The first match wins.
 */
#include "Audio/HeadphonesRule.h"

#include <algorithm>

namespace sivaro {

namespace {

// The property from the node, where the sound card copies its own, else from its device.
QString propOf(const PipeWireNode& node, const PipeWireDevice* device, const char* key)
{
    // An empty value counts as missing; without a device the result stays empty.
    const QString own = node.prop(key);
    return own.isEmpty() && device ? device->prop(key) : own;
}

bool isWornFormFactor(const QString& formFactor)
{
    static const QStringList worn{QStringLiteral("headphone"), QStringLiteral("headset"),
                                  QStringLiteral("hands-free"), QStringLiteral("handset")};
    return worn.contains(formFactor);
}

bool isHeadphonesPort(const QString& portType)
{
    return portType == QLatin1String("headphones") || portType == QLatin1String("headset");
}

// Looks at the device's input routes first, then for a source node with the same device id,
// compared as text because node properties are strings.
bool hasInput(const PipeWireGraph& graph, const PipeWireDevice& device)
{
    const bool inputRoute = std::any_of(device.routes.begin(), device.routes.end(), [](const PipeWireRoute& route) {
        return route.direction == PipeWireRoute::Direction::input;
    });
    if (inputRoute)
        return true;
    const QString id = QString::number(device.id);
    return std::any_of(graph.nodes.begin(), graph.nodes.end(), [&id](const auto& entry) {
        return entry.second.prop("media.class") == QLatin1String("Audio/Source") && entry.second.prop("device.id") == id;
    });
}

}  // namespace

bool HeadphonesRule::applies(const PipeWireGraph& graph, const PipeWireNode& sink)
{
    bool known = false;
    const uint32_t deviceId = sink.prop("device.id").toUInt(&known);
    const PipeWireDevice* device = known ? graph.device(deviceId) : nullptr;

    if (propOf(sink, device, "device.api") == QLatin1String("bluez5")
        || propOf(sink, device, "device.bus") == QLatin1String("bluetooth"))
        return true;
    if (isWornFormFactor(propOf(sink, device, "device.form-factor")))
        return true;
    // The remaining checks need the device's routes or its id.
    if (!device)
        return false;

    bool profileKnown = false;
    const int profileDevice = sink.prop("card.profile.device").toInt(&profileKnown);
    for (const PipeWireRoute& route : device->routes) {
        // A card can have several outputs: a sink with profile device 3 ignores a headphones route
        // of device 5. If the sink names no profile device, any headphones output route counts.
        if (route.direction == PipeWireRoute::Direction::output && (!profileKnown || route.device == profileDevice)
            && isHeadphonesPort(route.portType))
            return true;
    }
    return propOf(sink, device, "device.bus") == QLatin1String("usb") && hasInput(graph, *device);
}

}  // namespace sivaro
