#include "GraphDump.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QMap<QString, QString> propsOf(const QJsonObject& props)
{
    QMap<QString, QString> result;
    for (auto it = props.begin(); it != props.end(); ++it)
        result.insert(it.key(), it.value().toVariant().toString());
    return result;
}

sivaro::PipeWireRoute routeOf(const QJsonObject& object)
{
    sivaro::PipeWireRoute route;
    route.direction = object.value(QLatin1String("direction")).toString() == QLatin1String("Input")
        ? sivaro::PipeWireRoute::Direction::input
        : sivaro::PipeWireRoute::Direction::output;
    route.device = object.value(QLatin1String("device")).toInt(-1);
    route.name = object.value(QLatin1String("name")).toString();
    const QJsonArray info = object.value(QLatin1String("info")).toArray();
    for (int i = 1; i + 1 < info.size(); i += 2) {
        if (info.at(i).toString() == QLatin1String("port.type"))
            route.portType = info.at(i + 1).toString();
    }
    return route;
}

}  // namespace

sivaro::PipeWireGraph graphFromDump(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    sivaro::PipeWireGraph graph;
    for (const auto& value : QJsonDocument::fromJson(file.readAll()).array()) {
        const QJsonObject object = value.toObject();
        const auto id = uint32_t(object.value(QLatin1String("id")).toInt());
        const QString type = object.value(QLatin1String("type")).toString();
        const QJsonObject info = object.value(QLatin1String("info")).toObject();
        const QJsonObject params = info.value(QLatin1String("params")).toObject();
        if (type == QLatin1String("PipeWire:Interface:Node")) {
            sivaro::PipeWireNode& node = graph.nodes[id];
            node.id = id;
            node.props = propsOf(info.value(QLatin1String("props")).toObject());
            const QJsonArray formats = params.value(QLatin1String("Format")).toArray();
            if (!formats.isEmpty())
                node.formatRate = uint32_t(formats.first()[QLatin1String("rate")].toInt());
        } else if (type == QLatin1String("PipeWire:Interface:Device")) {
            sivaro::PipeWireDevice& device = graph.devices[id];
            device.id = id;
            device.props = propsOf(info.value(QLatin1String("props")).toObject());
            for (const auto& route : params.value(QLatin1String("Route")).toArray())
                device.routes.push_back(routeOf(route.toObject()));
        } else if (type == QLatin1String("PipeWire:Interface:Metadata")) {
            auto& table = graph.metadata[object[QLatin1String("props")][QLatin1String("metadata.name")].toString()];
            for (const auto& entry : object.value(QLatin1String("metadata")).toArray()) {
                const QJsonObject item = entry.toObject();
                const QJsonValue itemValue = item.value(QLatin1String("value"));
                table[{uint32_t(item.value(QLatin1String("subject")).toInt()), item.value(QLatin1String("key")).toString()}] =
                    itemValue.isObject() ? QString::fromUtf8(QJsonDocument(itemValue.toObject()).toJson(QJsonDocument::Compact))
                                         : itemValue.toVariant().toString();
            }
        }
    }
    return graph;
}
