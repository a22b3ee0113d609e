// Starts one program on the X display named by DISPLAY and reports, as key=value lines:
//   map_ms     from fork to the first top-level window of a real size the server maps;
//   rss_kib    the resident memory of the program's process tree a while after that;
//   idle_ticks the clock ticks the tree used over a span after a quiet spell (idle_pct beside).
// It then ends the program (SIGTERM to its process group, SIGKILL after 5 s).
//
// Options (milliseconds):
//   --timeout N      give up when no window maps within N (default 10000): exit 3
//   --rss-after N    read the tree's memory N after the window maps
//   --after-map CMD  run CMD with /bin/sh once the window has mapped; a failure is exit 4
//   --close          ask the mapped window to close (WM_DELETE_WINDOW), after --after-map, and
//                    wait up to --timeout for it to be unmapped: exit 6 when it stays on screen
//   --idle-after N   wait N after the window maps (and the steps above), then
//   --idle-span N    count the tree's CPU ticks over N
//   --tray           own the system-tray selection, so the program sees a tray and docks into it
// Exit 2 for bad usage or no display.

#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Tray icons, tool tips and splash-sized helpers are not the window a user waits for.
constexpr int kMinimumWidth = 200;
constexpr int kMinimumHeight = 150;

struct Options {
    long timeoutMs = 10000;
    std::optional<long> rssAfterMs;
    std::optional<std::string> afterMap;
    bool close = false;
    std::optional<long> idleAfterMs;
    long idleSpanMs = 10000;
    bool tray = false;
    std::vector<char*> command;
};

[[noreturn]] void usage()
{
    std::fprintf(stderr,
        "usage: startup_probe [--timeout MS] [--rss-after MS] [--after-map CMD] [--close]\n"
        "                     [--idle-after MS] [--idle-span MS] [--tray] -- COMMAND [ARG...]\n");
    std::exit(2);
}

Options parse(int argc, char* argv[])
{
    Options options;
    int i = 1;
    auto value = [&]() -> std::string {
        if (i + 1 >= argc)
            usage();
        return argv[++i];
    };
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (arg == "--timeout")
            options.timeoutMs = std::stol(value());
        else if (arg == "--rss-after")
            options.rssAfterMs = std::stol(value());
        else if (arg == "--after-map")
            options.afterMap = value();
        else if (arg == "--close")
            options.close = true;
        else if (arg == "--idle-after")
            options.idleAfterMs = std::stol(value());
        else if (arg == "--idle-span")
            options.idleSpanMs = std::stol(value());
        else if (arg == "--tray")
            options.tray = true;
        else
            usage();
    }
    for (; i < argc; ++i)
        options.command.push_back(argv[i]);
    if (options.command.empty())
        usage();
    options.command.push_back(nullptr);
    return options;
}

// The fields of /proc/PID/stat after the command name, which may itself hold spaces and ')'.
std::vector<std::string> statFields(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(file, line))
        return {};
    const auto end = line.rfind(')');
    if (end == std::string::npos)
        return {};
    std::istringstream rest(line.substr(end + 2));
    std::vector<std::string> fields;
    for (std::string field; rest >> field;)
        fields.push_back(field);
    return fields;
}

// Field numbers as proc(5) counts them (state is field 3, the first after the name).
long long statField(const std::vector<std::string>& fields, int number)
{
    const auto index = static_cast<size_t>(number - 3);
    return index < fields.size() ? std::stoll(fields[index]) : 0;
}

std::vector<pid_t> processTree(pid_t root)
{
    std::vector<std::pair<pid_t, pid_t>> parents;
    if (DIR* proc = opendir("/proc")) {
        while (dirent* entry = readdir(proc)) {
            char* end = nullptr;
            const long pid = std::strtol(entry->d_name, &end, 10);
            if (pid <= 0 || *end != '\0')
                continue;
            const auto fields = statFields(static_cast<pid_t>(pid));
            if (!fields.empty())
                parents.emplace_back(static_cast<pid_t>(pid), static_cast<pid_t>(statField(fields, 4)));
        }
        closedir(proc);
    }
    std::vector<pid_t> tree {root};
    std::set<pid_t> known {root};
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [pid, parent] : parents) {
            if (known.count(parent) && known.insert(pid).second) {
                tree.push_back(pid);
                grew = true;
            }
        }
    }
    return tree;
}

long long treeRssKib(pid_t root)
{
    const long pageKib = sysconf(_SC_PAGESIZE) / 1024;
    long long total = 0;
    for (pid_t pid : processTree(root))
        total += statField(statFields(pid), 24) * pageKib;
    return total;
}

// utime, stime and the reaped children's cutime and cstime: what the tree has used so far.
long long treeTicks(pid_t root)
{
    long long total = 0;
    for (pid_t pid : processTree(root)) {
        const auto fields = statFields(pid);
        total += statField(fields, 14) + statField(fields, 15) + statField(fields, 16) + statField(fields, 17);
    }
    return total;
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    auto* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t {XCB_ATOM_NONE};
    std::free(reply);
    return result;
}

// Takes the tray selection of screen 0 and announces it, as a panel's tray does.
void becomeTray(xcb_connection_t* connection, xcb_screen_t* screen)
{
    const xcb_window_t owner = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, owner, screen->root, 0, 0, 1, 1, 0,
        XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t selection = atom(connection, "_NET_SYSTEM_TRAY_S0");
    xcb_set_selection_owner(connection, owner, selection, XCB_CURRENT_TIME);
    xcb_client_message_event_t manager {};
    manager.response_type = XCB_CLIENT_MESSAGE;
    manager.format = 32;
    manager.window = screen->root;
    manager.type = atom(connection, "MANAGER");
    manager.data.data32[0] = XCB_CURRENT_TIME;
    manager.data.data32[1] = selection;
    manager.data.data32[2] = owner;
    xcb_send_event(connection, 0, screen->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&manager));
    xcb_flush(connection);
}

void askToClose(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom(connection, "WM_PROTOCOLS");
    message.data.data32[0] = atom(connection, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

bool isRealWindow(xcb_connection_t* connection, const xcb_map_notify_event_t& map)
{
    if (map.override_redirect)
        return false;
    auto* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, map.window), nullptr);
    const bool big = geometry && geometry->width >= kMinimumWidth && geometry->height >= kMinimumHeight;
    std::free(geometry);
    return big;
}

// The window of the first event on the root's substructure that `match` picks, by the deadline.
template <typename Match>
std::optional<xcb_window_t> waitForEvent(xcb_connection_t* connection, Clock::time_point deadline, Match match)
{
    pollfd descriptor {xcb_get_file_descriptor(connection), POLLIN, 0};
    while (Clock::now() < deadline) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const std::optional<xcb_window_t> found = match(*event);
            std::free(event);
            if (found)
                return found;
        }
        if (xcb_connection_has_error(connection))
            return std::nullopt;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        poll(&descriptor, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
    }
    return std::nullopt;
}

std::optional<xcb_window_t> waitForMap(xcb_connection_t* connection, Clock::time_point deadline)
{
    return waitForEvent(connection, deadline, [connection](const xcb_generic_event_t& event) -> std::optional<xcb_window_t> {
        if ((event.response_type & 0x7f) != XCB_MAP_NOTIFY)
            return std::nullopt;
        const auto& map = reinterpret_cast<const xcb_map_notify_event_t&>(event);
        return isRealWindow(connection, map) ? std::optional(map.window) : std::nullopt;
    });
}

// A window asked to close that stays mapped would have its idle cost counted as a hidden one's.
bool waitForUnmap(xcb_connection_t* connection, xcb_window_t window, Clock::time_point deadline)
{
    return waitForEvent(connection, deadline, [window](const xcb_generic_event_t& event) -> std::optional<xcb_window_t> {
        if ((event.response_type & 0x7f) != XCB_UNMAP_NOTIFY)
            return std::nullopt;
        const auto& unmap = reinterpret_cast<const xcb_unmap_notify_event_t&>(event);
        return unmap.window == window ? std::optional(window) : std::nullopt;
    }).has_value();
}

void endProgram(pid_t child)
{
    kill(-child, SIGTERM);
    for (int i = 0; i < 500; ++i) {
        if (waitpid(child, nullptr, WNOHANG) == child) {
            kill(-child, SIGKILL);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(-child, SIGKILL);
    waitpid(child, nullptr, 0);
}

void sleepMs(long ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

int main(int argc, char* argv[])
{
    const Options options = parse(argc, argv);
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "startup_probe: no X display\n");
        return 2;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    if (options.tray)
        becomeTray(connection, screen);
    // A round trip, so the selection and the event mask are in place before the program starts.
    xcb_get_input_focus_reply_t* synced
        = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    std::free(synced);

    const Clock::time_point started = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        execvp(options.command[0], options.command.data());
        std::perror("startup_probe: exec");
        _exit(127);
    }
    if (child < 0) {
        std::perror("startup_probe: fork");
        return 2;
    }
    setpgid(child, child);

    const auto window = waitForMap(connection, started + std::chrono::milliseconds(options.timeoutMs));
    const Clock::time_point mapped = Clock::now();
    if (!window) {
        std::fprintf(stderr, "startup_probe: no window mapped within %ld ms\n", options.timeoutMs);
        endProgram(child);
        return 3;
    }
    std::printf("map_ms=%.1f\n", std::chrono::duration<double, std::milli>(mapped - started).count());
    std::fflush(stdout);

    int status = 0;
    if (options.rssAfterMs) {
        std::this_thread::sleep_until(mapped + std::chrono::milliseconds(*options.rssAfterMs));
        std::printf("rss_kib=%lld\n", treeRssKib(child));
    }
    if (options.afterMap && std::system(options.afterMap->c_str()) != 0) {
        std::fprintf(stderr, "startup_probe: the step after the window mapped failed\n");
        status = 4;
    }
    if (status == 0 && options.close) {
        askToClose(connection, *window);
        if (!waitForUnmap(connection, *window, Clock::now() + std::chrono::milliseconds(options.timeoutMs))) {
            std::fprintf(stderr, "startup_probe: the window stayed on screen after it was asked to close\n");
            status = 6;
        }
    }
    if (status == 0 && options.idleAfterMs) {
        sleepMs(*options.idleAfterMs);
        const long long before = treeTicks(child);
        sleepMs(options.idleSpanMs);
        const long long ticks = treeTicks(child) - before;
        const double hz = static_cast<double>(sysconf(_SC_CLK_TCK));
        std::printf("idle_ticks=%lld\nidle_pct=%.2f\n", ticks,
            100.0 * static_cast<double>(ticks) / (hz * static_cast<double>(options.idleSpanMs) / 1000.0));
    }
    if (waitpid(child, nullptr, WNOHANG) == child) {
        std::fprintf(stderr, "startup_probe: the program ended before it was measured\n");
        status = 5;
    } else {
        endProgram(child);
    }
    std::fflush(stdout);
    xcb_disconnect(connection);
    return status;
}
