/*
 * Read-only lookups over the maps of one graph snapshot: by id, by property and by metadata entry.
 * A miss comes back as a null pointer, an empty optional or an empty vector, so callers test the
 * result before using it. Returned pointers point into the maps themselves and hold only until
 * that entry is erased or the map is replaced.
 */
#include "Platform/PipeWireGraph.h"

namespace sivaro {

const PipeWireNode* PipeWireGraph::node(uint32_t id) const
{
    const auto it = nodes.find(id);
    return it == nodes.end() ? nullptr : &it->second;
}

const PipeWireNode* PipeWireGraph::nodeNamed(const QString& name) const
{
    // Scans in ascending id order, so of two nodes with the same name the lower id wins.
    for (const auto& [id, candidate] : nodes) {
        if (candidate.prop("node.name") == name)
            return &candidate;
    }
    return nullptr;
}

const PipeWireDevice* PipeWireGraph::device(uint32_t id) const
{
    const auto it = devices.find(id);
    return it == devices.end() ? nullptr : &it->second;
}

const PipeWireClient* PipeWireGraph::clientOf(const PipeWireNode& node) const
{
    bool known = false;
    // A missing or non-numeric client.id clears `known`; its 0 result must not be looked up as
    // client 0.
    const uint32_t id = node.prop("client.id").toUInt(&known);
    const auto it = known ? clients.find(id) : clients.end();
    return it == clients.end() ? nullptr : &it->second;
}

std::optional<QString> PipeWireGraph::metadataValue(const QString& name, uint32_t subject, const QString& key) const
{
    const auto table = metadata.find(name);
    if (table == metadata.end())
        return std::nullopt;
    const auto it = table->second.find({subject, key});
    if (it == table->second.end())
        return std::nullopt;
    return it->second;
}

std::vector<uint32_t> PipeWireGraph::subjectsWith(const QString& name, const QString& key, const QString& value) const
{
    std::vector<uint32_t> subjects;
    const auto table = metadata.find(name);
    if (table == metadata.end())
        return subjects;
    // Entries sort by subject first, so the result is ascending and free of duplicates.
    for (const auto& [entry, entryValue] : table->second) {
        if (entry.second == key && entryValue == value)
            subjects.push_back(entry.first);
    }
    return subjects;
}

}  // namespace sivaro
