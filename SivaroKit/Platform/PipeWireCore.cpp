/*
 * Mirrors the PipeWire server's nodes, devices, clients and two metadata tables into a graph that
 * the main thread owns. The session's callbacks run on the loop's thread, copy what they receive
 * into Qt values and post closures that change the graph and then emit the signals. connect()
 * opens a session and calls sync(), which waits for server round trips and delivers those
 * closures, so the graph is normally filled without the event loop having to run. disconnect()
 * destroys the session under the loop's lock, drops closures still queued and empties the graph.
 */
#include "Platform/PipeWireCore.h"

#include <pipewire/extensions/metadata.h>
#include <pipewire/pipewire.h>
#include <spa/param/audio/format-utils.h>
#include <spa/param/param.h>
#include <spa/param/route.h>
#include <spa/pod/iter.h>
#include <spa/pod/parser.h>
#include <spa/utils/result.h>

#include <QCoreApplication>
#include <QMetaObject>

#include <cerrno>
#include <cstring>
#include <functional>
#include <list>

// PipeWire's interface methods (pw_core_sync, pw_registry_bind, ...) are macros that cast in C
// style where they are used.
#pragma GCC diagnostic ignored "-Wold-style-cast"

namespace sivaro {

namespace {

// Copies the dictionary into Qt strings because the server's data is valid only during the
// callback, while the result is read later on the main thread. A null dictionary gives an empty
// map, and an item without a key or a value is skipped.
QMap<QString, QString> propsOf(const spa_dict* dict)
{
    QMap<QString, QString> props;
    if (!dict)
        return props;
    const spa_dict_item* item;
    spa_dict_for_each(item, dict)
    {
        if (item->key && item->value)
            props.insert(QString::fromUtf8(item->key), QString::fromUtf8(item->value));
    }
    return props;
}

// Gives a rate only for raw audio. Other media, encoded audio and a rate of 0 all count as no
// known rate.
std::optional<uint32_t> formatRateOf(const spa_pod* param)
{
    uint32_t mediaType = 0;
    uint32_t mediaSubtype = 0;
    if (spa_format_parse(param, &mediaType, &mediaSubtype) < 0 || mediaType != SPA_MEDIA_TYPE_audio
        || mediaSubtype != SPA_MEDIA_SUBTYPE_raw)
        return std::nullopt;
    spa_audio_info_raw info{};
    if (spa_format_audio_raw_parse(param, &info) < 0 || info.rate == 0)
        return std::nullopt;
    return info.rate;
}

// The "info" of a route is a struct of a count and that many key/value string pairs.
QString portTypeOf(const spa_pod* info)
{
    // The parser moves forward one item per call, so the count must be read first and then each
    // key before its value. A malformed pair ends the walk, with the same empty result as a route
    // that has no "port.type".
    spa_pod_parser parser;
    spa_pod_parser_pod(&parser, info);
    spa_pod_frame frame;
    int32_t count = 0;
    if (spa_pod_parser_push_struct(&parser, &frame) < 0 || spa_pod_parser_get_int(&parser, &count) < 0)
        return {};
    for (int32_t i = 0; i < count; ++i) {
        const char* key = nullptr;
        const char* value = nullptr;
        if (spa_pod_parser_get_string(&parser, &key) < 0 || spa_pod_parser_get_string(&parser, &value) < 0)
            break;
        if (key && value && std::strcmp(key, "port.type") == 0)
            return QString::fromUtf8(value);
    }
    return {};
}

// Properties are looked up by key, so their order in the pod does not matter. A missing one leaves
// the field at its default, and a missing direction counts as output; only a pod that is not a
// route object gives none.
std::optional<PipeWireRoute> routeOf(const spa_pod* param)
{
    // The type has to be checked before the cast below, which is valid only for an object pod.
    if (!spa_pod_is_object_type(param, SPA_TYPE_OBJECT_ParamRoute))
        return std::nullopt;
    const auto* object = reinterpret_cast<const spa_pod_object*>(param);
    PipeWireRoute route;
    uint32_t direction = SPA_DIRECTION_OUTPUT;
    if (const spa_pod_prop* prop = spa_pod_object_find_prop(object, nullptr, SPA_PARAM_ROUTE_direction))
        spa_pod_get_id(&prop->value, &direction);
    route.direction = direction == SPA_DIRECTION_INPUT ? PipeWireRoute::Direction::input : PipeWireRoute::Direction::output;
    if (const spa_pod_prop* prop = spa_pod_object_find_prop(object, nullptr, SPA_PARAM_ROUTE_device)) {
        int32_t device = -1;
        spa_pod_get_int(&prop->value, &device);
        route.device = device;
    }
    if (const spa_pod_prop* prop = spa_pod_object_find_prop(object, nullptr, SPA_PARAM_ROUTE_name)) {
        const char* name = nullptr;
        if (spa_pod_get_string(&prop->value, &name) >= 0 && name)
            route.name = QString::fromUtf8(name);
    }
    if (const spa_pod_prop* prop = spa_pod_object_find_prop(object, nullptr, SPA_PARAM_ROUTE_info))
        route.portType = portTypeOf(&prop->value);
    return route;
}

struct ProxyDeleter {
    void operator()(pw_proxy* proxy) const { pw_proxy_destroy(proxy); }
};
struct CoreDeleter {
    void operator()(pw_core* core) const { pw_core_disconnect(core); }
};
struct ContextDeleter {
    void operator()(pw_context* context) const { pw_context_destroy(context); }
};
using ProxyPtr = std::unique_ptr<pw_proxy, ProxyDeleter>;

}  // namespace

// The loop-thread side: the server objects, their listeners and the bound proxies. Created
// and destroyed under the loop's lock; its callbacks run on the loop's thread and hand what
// they learn to the main thread.
struct PipeWireCore::Session {
    // A bound node, device or metadata with its listener. Params being enumerated are collected
    // here and handed over when the round trip that follows the enumeration completes.
    struct Bound {
        // The listeners of bound objects receive the Bound as their data, so this is their way
        // back to the session.
        Session* session = nullptr;
        // The id the registry announced. It is also the key of the object in the graph.
        uint32_t id = 0;
        const char* type = nullptr;
        // Empty for everything but metadata, which is how setMetadata() and onGlobalRemove() tell
        // the two apart.
        QString metadataName;
        ProxyPtr proxy;
        spa_hook listener{};
        std::optional<uint32_t> collectedRate;
        std::vector<PipeWireRoute> collectedRoutes;
    };

    explicit Session(PipeWireCore* owner)
        : core(owner)
    {
    }

    // Releases in order of dependence: the bound proxies and the registry live on the connection,
    // and the connection lives on the context. The null checks cover an open() that failed
    // partway; a member it did not reach has no linked hook to remove.
    ~Session()
    {
        bound.clear();
        if (registry) {
            spa_hook_remove(&registryListener);
            registry.reset();
        }
        if (connection) {
            spa_hook_remove(&coreListener);
            connection.reset();
        }
        context.reset();
    }

    int open(PipeWireLoop& loop);

    // Runs `apply` on the main thread, in the order of the events.
    void post(std::function<void(PipeWireCore&)> apply)
    {
        // The core object is the receiver of the queued call, which lets sync() deliver pending
        // closures early and disconnect() discard them.
        QMetaObject::invokeMethod(core, [owner = core, apply = std::move(apply)] { apply(*owner); },
                                  Qt::QueuedConnection);
    }

    // Asks the server to confirm it has sent everything before this point; `then` runs on the
    // loop's thread when it has.
    void roundTrip(std::function<void()> then)
    {
        // The returned number is the one the matching done event carries. Callers hold the loop's
        // lock or run on its thread, so that event cannot be handled before the pair is stored.
        const int seq = pw_core_sync(connection.get(), PW_ID_CORE, 0);
        pendingTrips.emplace_back(seq, std::move(then));
    }

    void bind(uint32_t id, const char* type, uint32_t version, const spa_dict* props);

    static void onCoreDone(void* data, uint32_t id, int seq);
    static void onCoreError(void* data, uint32_t id, int seq, int res, const char* message);
    static void onGlobal(void* data, uint32_t id, uint32_t permissions, const char* type, uint32_t version,
                         const spa_dict* props);
    static void onGlobalRemove(void* data, uint32_t id);
    static void onNodeInfo(void* data, const pw_node_info* info);
    static void onNodeParam(void* data, int seq, uint32_t id, uint32_t index, uint32_t next, const spa_pod* param);
    static void onClientInfo(void* data, const pw_client_info* info);
    static void onDeviceInfo(void* data, const pw_device_info* info);
    static void onDeviceParam(void* data, int seq, uint32_t id, uint32_t index, uint32_t next, const spa_pod* param);
    static int onMetadataProperty(void* data, uint32_t subject, const char* key, const char* type, const char* value);

    PipeWireCore* core;
    std::unique_ptr<pw_context, ContextDeleter> context;
    std::unique_ptr<pw_core, CoreDeleter> connection;
    spa_hook coreListener{};
    // A registry is a proxy underneath and is destroyed as one, through the deleter that open()
    // supplies along with the pointer.
    std::unique_ptr<pw_registry, std::function<void(pw_registry*)>> registry;
    spa_hook registryListener{};
    // A list keeps each Bound at a fixed address, which matters because its hook is linked into
    // the proxy's listener list and its address is the callbacks' data. A vector would move
    // entries as it grew.
    std::list<Bound> bound;
    // Trips still waiting for their done event, each with its sequence number and what to run
    // then.
    std::list<std::pair<int, std::function<void()>>> pendingTrips;
    // Read by the main thread under the loop's lock.
    int lastDone = 0;
    // Set when the connection breaks and not cleared again; a reconnect makes a new session.
    // sync() checks it to give up at once instead of waiting out its time.
    bool broken = false;
    PipeWireLoop* loop = nullptr;
};

// Returns 0 or a negative errno. connect() holds the loop's lock around it, so no server event is
// handled until both listeners are in place.
int PipeWireCore::Session::open(PipeWireLoop& threadLoop)
{
    loop = &threadLoop;
    context.reset(pw_context_new(threadLoop.loop(), nullptr, 0));
    if (!context)
        return -errno;
    // pw_context_connect() takes ownership of these properties, so they are not freed here, even
    // on failure.
    pw_properties* props = pw_properties_new(PW_KEY_APP_NAME, "Sivaro", nullptr);
    connection.reset(pw_context_connect(context.get(), props, 0));
    // Falls back to a fixed code when errno is 0, since -0 would read as success to the caller.
    if (!connection)
        return errno > 0 ? -errno : -ECONNREFUSED;

    // The table is static because PipeWire keeps a pointer to it, not a copy. Events left null in
    // it are not delivered.
    static const pw_core_events coreEvents = [] {
        pw_core_events e{};
        e.version = PW_VERSION_CORE_EVENTS;
        e.done = &Session::onCoreDone;
        e.error = &Session::onCoreError;
        return e;
    }();
    pw_core_add_listener(connection.get(), &coreListener, &coreEvents, this);

    registry = {pw_core_get_registry(connection.get(), PW_VERSION_REGISTRY, 0),
                [](pw_registry* r) { pw_proxy_destroy(reinterpret_cast<pw_proxy*>(r)); }};
    if (!registry)
        return -errno;
    static const pw_registry_events registryEvents = [] {
        pw_registry_events e{};
        e.version = PW_VERSION_REGISTRY_EVENTS;
        e.global = &Session::onGlobal;
        e.global_remove = &Session::onGlobalRemove;
        return e;
    }();
    pw_registry_add_listener(registry.get(), &registryListener, &registryEvents, this);
    return 0;
}

// Finds the trip by its sequence number. Done events with another id than the core's do not answer
// a pw_core_sync() made here and are ignored.
void PipeWireCore::Session::onCoreDone(void* data, uint32_t id, int seq)
{
    auto* self = static_cast<Session*>(data);
    if (id != PW_ID_CORE)
        return;
    for (auto it = self->pendingTrips.begin(); it != self->pendingTrips.end(); ++it) {
        if (it->first == seq) {
            // The function is moved out and its entry erased before it runs, so the list is
            // already consistent during the call.
            auto then = std::move(it->second);
            self->pendingTrips.erase(it);
            then();
            break;
        }
    }
    self->lastDone = seq;
    // Wakes a waiting sync(). This happens for every done event of the core, including those that
    // end a param enumeration, so the waiter has to test its own condition again.
    self->loop->signal();
}

void PipeWireCore::Session::onCoreError(void* data, uint32_t id, int, int res, const char*)
{
    auto* self = static_cast<Session*>(data);
    // Only a broken pipe on the core itself means the connection is gone. Other errors concern
    // single objects or requests and leave the session running.
    if (id != PW_ID_CORE || res != -EPIPE)
        return;
    self->broken = true;
    self->loop->signal();
    // Listeners release what they built on this connection before it goes.
    self->post([](PipeWireCore& owner) {
        emit owner.connectionLost();
        // Posted rather than called directly because it destroys the session, which must not
        // happen inside one of the session's own callbacks.
        owner.disconnect();
    });
}

void PipeWireCore::Session::onGlobal(void* data, uint32_t id, uint32_t, const char* type, uint32_t version,
                                     const spa_dict* props)
{
    auto* self = static_cast<Session*>(data);
    // Other kinds of objects, such as ports and links, are not mirrored.
    if (std::strcmp(type, PW_TYPE_INTERFACE_Node) == 0 || std::strcmp(type, PW_TYPE_INTERFACE_Device) == 0
        || std::strcmp(type, PW_TYPE_INTERFACE_Client) == 0 || std::strcmp(type, PW_TYPE_INTERFACE_Metadata) == 0)
        self->bind(id, type, version, props);
}

// Binding makes the server send the object's info or property events, and those fill the graph.
// The registry's announcement alone adds no node, device or client.
void PipeWireCore::Session::bind(uint32_t id, const char* type, uint32_t version, const spa_dict* props)
{
    QString metadataName;
    if (type == std::string_view(PW_TYPE_INTERFACE_Metadata)) {
        const char* name = spa_dict_lookup(props, PW_KEY_METADATA_NAME);
        // Only the "default" and "settings" tables are followed. A metadata object with another
        // name, or with none, stays unbound.
        if (!name || (std::strcmp(name, "default") != 0 && std::strcmp(name, "settings") != 0))
            return;
        metadataName = QString::fromUtf8(name);
    }
    const uint32_t wanted = type == std::string_view(PW_TYPE_INTERFACE_Node) ? PW_VERSION_NODE
        : type == std::string_view(PW_TYPE_INTERFACE_Device)                 ? PW_VERSION_DEVICE
        : type == std::string_view(PW_TYPE_INTERFACE_Client)                 ? PW_VERSION_CLIENT
                                                                             : PW_VERSION_METADATA;
    // Binds at the lower of the two versions, so neither side meets an interface newer than it
    // knows: a server offering 3 to a build that knows 5 is bound at 3.
    auto* proxy = static_cast<pw_proxy*>(pw_registry_bind(registry.get(), id, type, std::min(version, wanted), 0));
    if (!proxy)
        return;
    // The entry is filled in place in the list because its address is handed to the listener
    // below.
    Bound& entry = bound.emplace_back();
    entry.session = this;
    entry.id = id;
    entry.type = type;
    entry.metadataName = metadataName;
    entry.proxy.reset(proxy);

    if (type == std::string_view(PW_TYPE_INTERFACE_Node)) {
        // Each kind of object has one static event table, shared by all its listeners; what
        // differs is the entry passed as data.
        static const pw_node_events events = [] {
            pw_node_events e{};
            e.version = PW_VERSION_NODE_EVENTS;
            e.info = &Session::onNodeInfo;
            e.param = &Session::onNodeParam;
            return e;
        }();
        pw_proxy_add_object_listener(proxy, &entry.listener, &events, &entry);
    } else if (type == std::string_view(PW_TYPE_INTERFACE_Device)) {
        static const pw_device_events events = [] {
            pw_device_events e{};
            e.version = PW_VERSION_DEVICE_EVENTS;
            e.info = &Session::onDeviceInfo;
            e.param = &Session::onDeviceParam;
            return e;
        }();
        pw_proxy_add_object_listener(proxy, &entry.listener, &events, &entry);
    } else if (type == std::string_view(PW_TYPE_INTERFACE_Client)) {
        static const pw_client_events events = [] {
            pw_client_events e{};
            e.version = PW_VERSION_CLIENT_EVENTS;
            e.info = &Session::onClientInfo;
            return e;
        }();
        pw_proxy_add_object_listener(proxy, &entry.listener, &events, &entry);
    } else {
        // Creates the table even if no property ever arrives. It is posted before the listener is
        // added, so it precedes any property change.
        post([name = metadataName](PipeWireCore& owner) { owner.m_graph.metadata[name]; });
        static const pw_metadata_events events = [] {
            pw_metadata_events e{};
            e.version = PW_VERSION_METADATA_EVENTS;
            e.property = &Session::onMetadataProperty;
            return e;
        }();
        pw_proxy_add_object_listener(proxy, &entry.listener, &events, &entry);
    }
}

// An id that was not bound finds no entry here, and nothing is posted.
void PipeWireCore::Session::onGlobalRemove(void* data, uint32_t id)
{
    auto* self = static_cast<Session*>(data);
    for (auto it = self->bound.begin(); it != self->bound.end(); ++it) {
        if (it->id != id)
            continue;
        // Copied first because the erase destroys the entry. The hook is unlinked while the proxy
        // it hangs on still exists.
        const QString metadataName = it->metadataName;
        spa_hook_remove(&it->listener);
        self->bound.erase(it);
        self->post([id, metadataName](PipeWireCore& owner) {
            if (!metadataName.isEmpty()) {
                owner.m_graph.metadata.erase(metadataName);
                return;
            }
            // The id is tried in each map, and only a map that held it emits a signal. A device or
            // client that went is reported with the same signal as an update, so a listener has to
            // look the id up in the graph to tell which it was.
            if (owner.m_graph.nodes.erase(id))
                emit owner.nodeRemoved(id);
            if (owner.m_graph.devices.erase(id))
                emit owner.deviceChanged(id);
            if (owner.m_graph.clients.erase(id))
                emit owner.clientChanged(id);
        });
        return;
    }
}

// The change mask tells which parts of the info are new. Properties come with the event and are
// posted at once; a param change only announces that there may be something to read, so the format
// is asked for and collected separately.
void PipeWireCore::Session::onNodeInfo(void* data, const pw_node_info* info)
{
    auto* entry = static_cast<Bound*>(data);
    Session* self = entry->session;
    const uint32_t id = entry->id;
    if (info->change_mask & PW_NODE_CHANGE_MASK_PROPS) {
        self->post([id, props = propsOf(info->props)](PipeWireCore& owner) {
            PipeWireNode& node = owner.m_graph.nodes[id];
            node.id = id;
            node.props = props;
            emit owner.nodeChanged(id);
        });
    }
    if (!(info->change_mask & PW_NODE_CHANGE_MASK_PARAMS))
        return;
    for (uint32_t i = 0; i < info->n_params; ++i) {
        if (info->params[i].id != SPA_PARAM_Format)
            continue;
        // Forgets the rate of the previous enumeration, so a node that no longer has a format ends
        // with none instead of its old rate.
        entry->collectedRate.reset();
        // A format that is not readable is not asked for, but the round trip below still runs and
        // clears the rate in the graph.
        if (info->params[i].flags & SPA_PARAM_INFO_READ)
            pw_node_enum_params(reinterpret_cast<pw_node*>(entry->proxy.get()), 0, SPA_PARAM_Format, 0, UINT32_MAX, nullptr);
        // The server answers in order, so the params requested above arrive before the done event
        // of this later sync. By then the collected rate is final.
        self->roundTrip([entry] {
            entry->session->post([id = entry->id, rate = entry->collectedRate](PipeWireCore& owner) {
                PipeWireNode& node = owner.m_graph.nodes[id];
                node.id = id;
                // An announcement that leaves the rate the same, say 48000 again, emits nothing.
                if (node.formatRate == rate)
                    return;
                node.formatRate = rate;
                emit owner.nodeChanged(id);
            });
        });
    }
}

// Stores the rate only; the round trip begun in onNodeInfo() hands it over. A format that cannot
// be parsed as raw audio stores none.
void PipeWireCore::Session::onNodeParam(void* data, int, uint32_t id, uint32_t, uint32_t, const spa_pod* param)
{
    auto* entry = static_cast<Bound*>(data);
    if (id == SPA_PARAM_Format && param)
        entry->collectedRate = formatRateOf(param);
}

void PipeWireCore::Session::onClientInfo(void* data, const pw_client_info* info)
{
    auto* entry = static_cast<Bound*>(data);
    if (!(info->change_mask & PW_CLIENT_CHANGE_MASK_PROPS))
        return;
    // The new properties replace the whole map, so a key absent from this event disappears from
    // the graph too.
    entry->session->post([id = entry->id, props = propsOf(info->props)](PipeWireCore& owner) {
        PipeWireClient& client = owner.m_graph.clients[id];
        client.id = id;
        client.props = props;
        emit owner.clientChanged(id);
    });
}

// Works as onNodeInfo() does, with routes in place of the format.
void PipeWireCore::Session::onDeviceInfo(void* data, const pw_device_info* info)
{
    auto* entry = static_cast<Bound*>(data);
    Session* self = entry->session;
    const uint32_t id = entry->id;
    if (info->change_mask & PW_DEVICE_CHANGE_MASK_PROPS) {
        self->post([id, props = propsOf(info->props)](PipeWireCore& owner) {
            PipeWireDevice& device = owner.m_graph.devices[id];
            device.id = id;
            device.props = props;
            emit owner.deviceChanged(id);
        });
    }
    if (!(info->change_mask & PW_DEVICE_CHANGE_MASK_PARAMS))
        return;
    for (uint32_t i = 0; i < info->n_params; ++i) {
        if (info->params[i].id != SPA_PARAM_Route)
            continue;
        // onDeviceParam() appends, so without this a second enumeration of two routes would leave
        // four.
        entry->collectedRoutes.clear();
        if (info->params[i].flags & SPA_PARAM_INFO_READ)
            pw_device_enum_params(reinterpret_cast<pw_device*>(entry->proxy.get()), 0, SPA_PARAM_Route, 0, UINT32_MAX, nullptr);
        self->roundTrip([entry] {
            entry->session->post([id = entry->id, routes = entry->collectedRoutes](PipeWireCore& owner) {
                PipeWireDevice& device = owner.m_graph.devices[id];
                device.id = id;
                // Compares the whole list, so listeners hear of routes only when one was added,
                // removed, altered or moved.
                if (device.routes == routes)
                    return;
                device.routes = routes;
                emit owner.deviceChanged(id);
            });
        });
    }
}

// Called once for each route of the enumeration, so results are gathered in a list. A pod that
// routeOf() cannot read is left out.
void PipeWireCore::Session::onDeviceParam(void* data, int, uint32_t id, uint32_t, uint32_t, const spa_pod* param)
{
    auto* entry = static_cast<Bound*>(data);
    if (id != SPA_PARAM_Route || !param)
        return;
    if (auto route = routeOf(param))
        entry->collectedRoutes.push_back(*route);
}

// A null key means that all keys of the subject were removed, and a null value that this one key
// was. Both are turned into Qt values here because the strings do not outlive the callback, while
// the closure runs later.
int PipeWireCore::Session::onMetadataProperty(void* data, uint32_t subject, const char* key, const char*,
                                             const char* value)
{
    auto* entry = static_cast<Bound*>(data);
    entry->session->post([name = entry->metadataName, subject, key = key ? QString::fromUtf8(key) : QString(),
                          value = value ? std::optional<QString>(QString::fromUtf8(value)) : std::nullopt](
                             PipeWireCore& owner) {
        auto& table = owner.m_graph.metadata[name];
        if (key.isEmpty()) {
            // Every key of the subject went at once.
            std::erase_if(table, [subject](const auto& item) { return item.first.first == subject; });
        } else if (value) {
            table[{subject, key}] = *value;
        } else {
            table.erase({subject, key});
        }
        // Sent after the table has changed, so a listener reads the new value from the graph. An
        // empty key tells it that the whole subject was cleared.
        emit owner.metadataChanged(name, subject, key);
    });
    return 0;
}

std::shared_ptr<PipeWireCore> PipeWireCore::shared()
{
    // A weak pointer, so the core lives only as long as some caller holds it. A call after the
    // last holder let go makes a new core, not yet connected.
    static std::weak_ptr<PipeWireCore> instance;
    auto core = instance.lock();
    if (!core) {
        core = std::make_shared<PipeWireCore>();
        instance = core;
    }
    return core;
}

PipeWireCore::PipeWireCore() = default;

PipeWireCore::~PipeWireCore()
{
    disconnect();
}

// Does nothing when a session exists. The loop is made on the first call and kept across
// reconnects, while the session is new each time and is stored only once open() succeeded, so a
// non-null m_session means an opened one.
int PipeWireCore::connect()
{
    if (m_session)
        return 0;
    if (!m_loop)
        m_loop = std::make_unique<PipeWireLoop>("sivaro-pipewire");
    if (!m_loop->valid())
        return -ENOMEM;
    auto session = std::make_unique<Session>(this);
    {
        PipeWireLoop::Lock lock(*m_loop);
        if (const int res = session->open(*m_loop); res < 0)
            return res;
        m_session = std::move(session);
    }
    // Runs after the lock's scope has ended; sync() takes the lock itself for each trip.
    sync();
    return 0;
}

bool PipeWireCore::connected() const
{
    return m_session != nullptr;
}

// The session goes first, so it can post nothing more by the time the queue is emptied. The loop
// stays for a later connect(), and the graph is cleared without a signal for each object.
void PipeWireCore::disconnect()
{
    if (!m_session)
        return;
    {
        PipeWireLoop::Lock lock(*m_loop);
        m_session.reset();
    }
    // Whatever the old session still had queued describes a graph that is gone.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    m_graph = {};
}

// Blocks the caller. The limit applies to each of the three trips, so sync(1000) can wait for up
// to about three seconds. False means no session, a timeout or a lost connection.
bool PipeWireCore::sync(int milliseconds)
{
    if (!m_session)
        return false;
    // Each trip lets newly announced objects answer with their properties, and then their
    // params; three cover the deepest chain (global -> info -> params).
    for (int trip = 0; trip < 3; ++trip) {
        bool done = false;
        {
            PipeWireLoop::Lock lock(*m_loop);
            Session* session = m_session.get();
            session->roundTrip([&done] { done = true; });
            if (!lock.waitFor(milliseconds, [&] { return done || session->broken; }) || session->broken)
                return false;
        }
        // Delivers the closures now instead of waiting for the event loop, so the graph is current
        // on return. The lock has been released by here, so slots do not run while holding up the
        // loop's thread.
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        // A closure just delivered may have ended the session, as the one posted by onCoreError()
        // does.
        if (!m_session)
            return false;
    }
    return true;
}

// Only sends the request; the graph changes when the server reports the property back through
// onMetadataProperty(). True means that the table is bound and the request was made, not that the
// server accepted it.
bool PipeWireCore::setMetadata(const QString& name, uint32_t subject, const QString& key, const QString& type,
                               const QString& value)
{
    if (!m_session)
        return false;
    PipeWireLoop::Lock lock(*m_loop);
    for (Session::Bound& entry : m_session->bound) {
        if (entry.metadataName != name)
            continue;
        // Named locals keep the text alive while the call below uses the raw pointers.
        const QByteArray keyText = key.toUtf8();
        const QByteArray typeText = type.toUtf8();
        const QByteArray valueText = value.toUtf8();
        // An empty value is sent as null, which removes the key; the type is then null as well.
        pw_metadata_set_property(reinterpret_cast<pw_metadata*>(entry.proxy.get()), subject, keyText.constData(),
                                 value.isEmpty() || type.isEmpty() ? nullptr : typeText.constData(),
                                 value.isEmpty() ? nullptr : valueText.constData());
        return true;
    }
    return false;
}

// Runs the function on the context's data thread and returns after it has finished. Without a
// session the function is not called.
void PipeWireCore::runOnDataThread(void (*function)(void*), void* data)
{
    if (!m_session)
        return;
    struct Call {
        void (*function)(void*);
        void* data;
    } call{function, data};
    // The blocking flag (true) makes it valid to pass the address of `call`, which lives on this
    // stack frame. The lambda captures nothing, as a C callback requires, and gets the call
    // through the user data.
    pw_data_loop_invoke(
        pw_context_get_data_loop(m_session->context.get()),
        [](spa_loop*, bool, uint32_t, const void*, size_t, void* userData) {
            auto* pending = static_cast<Call*>(userData);
            pending->function(pending->data);
            return 0;
        },
        0, nullptr, 0, true, &call);
}

// Valid only after a first connect(), which creates the loop; disconnect() keeps it.
PipeWireLoop& PipeWireCore::loop()
{
    return *m_loop;
}

// Null while there is no session. The session owns the pointer, so it must not be kept past
// disconnect().
pw_core* PipeWireCore::core() const
{
    return m_session ? m_session->connection.get() : nullptr;
}

}  // namespace sivaro
