// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 the Velunor developers
// A weston module for the Wayland test: it closes the desktop's windows the
// way a close box drawn by the compositor would, by sending each toplevel
// its close request (xdg_toplevel.close). A headless weston has no input
// device to press anything with, so the test asks through a named pipe:
//
//   weston --modules=/path/to/velunor_weston_close_windows.so ...
//   with VELUNOR_CLOSE_PIPE=/path/to/fifo in weston's environment;
//   a line written to the pipe closes every window whose title it names.
extern "C" {
#include <libweston-desktop/libweston-desktop.h>
#include <libweston/libweston.h>
}

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

struct CloseRequests {
    weston_compositor* compositor = nullptr;
    int pipe = -1;
    std::string pending;
};

void closeWindowsTitled(weston_compositor* compositor, const std::string& title)
{
    int closed = 0;
    weston_view* view = nullptr;
    wl_list_for_each(view, &compositor->view_list, link)
    {
        if (!weston_surface_is_desktop_surface(view->surface))
            continue;
        weston_desktop_surface* surface = weston_surface_get_desktop_surface(view->surface);
        const char* surfaceTitle = weston_desktop_surface_get_title(surface);
        if (surfaceTitle && title == surfaceTitle) {
            weston_log("velunor close windows: closing \"%s\"\n", surfaceTitle);
            weston_desktop_surface_close(surface);
            ++closed;
        }
    }
    if (closed == 0)
        weston_log("velunor close windows: no window titled \"%s\"\n", title.c_str());
}

int readRequests(int fd, uint32_t, void* data)
{
    auto* requests = static_cast<CloseRequests*>(data);
    char buffer[256];
    ssize_t count;
    while ((count = read(fd, buffer, sizeof buffer)) > 0)
        requests->pending.append(buffer, static_cast<size_t>(count));
    std::string::size_type end;
    while ((end = requests->pending.find('\n')) != std::string::npos) {
        closeWindowsTitled(requests->compositor, requests->pending.substr(0, end));
        requests->pending.erase(0, end + 1);
    }
    return 0;
}

}  // namespace

extern "C" WL_EXPORT int wet_module_init(weston_compositor* compositor, int*, char**)
{
    const char* path = std::getenv("VELUNOR_CLOSE_PIPE");
    if (!path) {
        weston_log("velunor close windows: VELUNOR_CLOSE_PIPE is not set\n");
        return -1;
    }
    // Opened for writing too, so that the pipe never reads as closed between
    // two writers.
    const int pipe = open(path, O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (pipe < 0) {
        weston_log("velunor close windows: cannot open %s\n", path);
        return -1;
    }
    auto* requests = new CloseRequests{compositor, pipe, {}};
    wl_event_loop_add_fd(wl_display_get_event_loop(compositor->wl_display), pipe, WL_EVENT_READABLE, readRequests,
                         requests);
    return 0;
}
