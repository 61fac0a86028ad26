// startup_probe: starts a program and watches the X server from outside until the
// program's window is on the screen and painted, then reads its memory, optionally
// its CPU use while nothing happens, and closes the window as a user would.
//
//   startup_probe --title TITLE [--settle MS] [--idle S] [--idle-after S] [--timeout S] -- PROGRAM [ARGS...]
//
// How "mapped and painted" is found, without any hook in the program:
//   * Before the program starts, the probe listens on the root window for new
//     top-level windows (SubstructureNotify).  Each new one gets a Damage object
//     (X Damage extension) at once, before it can be mapped, so every drawing the
//     program does into it is reported by the server.
//   * The window is the one mapped with the given title (_NET_WM_NAME or WM_NAME).
//   * It is painted when, after being mapped, it has been drawn into and then no
//     more drawing follows for --settle milliseconds (default 300).  The figure is
//     the time of its last drawing before that quiet spell; the quiet spell itself
//     is not counted.
// Time runs from just before fork() to the moment the probe receives the event.
//
// Printed, one line of key=value pairs:
//   mapped_ms     the window was mapped
//   first_ms      the first drawing into it after mapping
//   painted_ms    the last drawing before the quiet spell
//   hwm_kb        VmHWM of the process right after painted (its peak so far)
//   rss_kb        VmRSS at the same moment
//   hwm_1s_kb     VmHWM 1 s after the window was mapped (by then the program has
//                 connected its sound, which it does after the first paint)
//   rss_1s_kb     VmRSS at the same moment
//   idle_cpu_pct  CPU time (user + system) of the process over --idle seconds of
//                 nothing happening, as a share of one core (only with --idle);
//                 with --idle-after, the measurement starts that many seconds after
//                 the paint (when the program has closed its audio device)
//   maxrss_kb     peak resident size over the whole life (wait4, as time -v)
//   exit          the exit code after WM_DELETE_WINDOW (the title-bar close)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Windows come and go while the probe looks at them (Wine makes and destroys many, and
// some are InputOnly, which takes no Damage object): an error about one of them is
// not the probe's failure.  Xlib's default handler would end the probe.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

[[noreturn]] void Die(const std::string& why) {
    std::fprintf(stderr, "startup_probe: %s\n", why.c_str());
    std::exit(2);
}

std::string WindowName(Display* dpy, Window w) {
    const Atom netName = XInternAtom(dpy, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(dpy, w, netName, 0, 1024, False, utf8, &type, &format, &n, &after, &data) == Success &&
        data) {
        name.assign(reinterpret_cast<char*>(data), n);
        XFree(data);
    }
    if (name.empty()) {
        char* old = nullptr;
        if (XFetchName(dpy, w, &old) && old) {
            name = old;
            XFree(old);
        }
    }
    return name;
}

// A field of /proc/<pid>/status in kB, or -1.
long StatusKb(pid_t pid, const char* field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (in >> key) {
        if (key == std::string(field) + ":") {
            long v = -1;
            in >> v;
            return v;
        }
        std::string rest;
        std::getline(in, rest);
    }
    return -1;
}

// utime + stime of the process in clock ticks, or -1.
long CpuTicks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = all.rfind(')');
    if (close == std::string::npos) return -1;
    // Fields after the command: state is field 3; utime and stime are 14 and 15.
    std::vector<std::string> f;
    std::size_t i = close + 2;
    while (i < all.size()) {
        const auto j = all.find(' ', i);
        f.push_back(all.substr(i, j == std::string::npos ? std::string::npos : j - i));
        if (j == std::string::npos) break;
        i = j + 1;
    }
    if (f.size() < 13) return -1;
    return std::stol(f[11]) + std::stol(f[12]);
}

}  // namespace

int main(int argc, char** argv) {
    std::string title;
    double settle = 300, idle = 0, idleAfter = 0, timeout = 30;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") {
            ++i;
            break;
        }
        if (i + 1 >= argc) Die("missing value after " + a);
        if (a == "--title")
            title = argv[++i];
        else if (a == "--settle")
            settle = std::atof(argv[++i]);
        else if (a == "--idle")
            idle = std::atof(argv[++i]);
        else if (a == "--idle-after")
            idleAfter = std::atof(argv[++i]);
        else if (a == "--timeout")
            timeout = std::atof(argv[++i]);
        else
            Die("unknown option " + a);
    }
    if (i >= argc || title.empty())
        Die("usage: startup_probe --title TITLE [--settle MS] [--idle S] [--idle-after S] [--timeout S] -- PROGRAM [ARGS...]");

    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) Die("cannot open the display (DISPLAY unset?)");
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(dpy, &damageEvent, &damageError)) Die("the X server has no Damage extension");
    const Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);
    XSetErrorHandler(IgnoreXError);

    const double t0 = NowMs();
    const pid_t pid = fork();
    if (pid < 0) Die("fork failed");
    if (pid == 0) {
        execvp(argv[i], argv + i);
        std::perror("startup_probe: exec");
        _exit(127);
    }

    std::map<Window, Damage> watched;
    Window target = None;
    double mapped = -1, first = -1, last = -1;
    const int fd = ConnectionNumber(dpy);
    const auto consider = [&](Window w) {
        if (target == None && watched.count(w) && WindowName(dpy, w) == title) target = w;
    };
    while (true) {
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            const double now = NowMs() - t0;
            if (e.type == CreateNotify && e.xcreatewindow.parent == root) {
                const Window w = e.xcreatewindow.window;
                XSelectInput(dpy, w, PropertyChangeMask);
                XWindowAttributes a;
                if (XGetWindowAttributes(dpy, w, &a) && a.c_class == InputOutput)
                    watched[w] = XDamageCreate(dpy, w, XDamageReportRawRectangles);
            } else if (e.type == MapNotify && e.xmap.event == root) {
                consider(e.xmap.window);
                if (target == e.xmap.window && mapped < 0) mapped = now;
            } else if (e.type == PropertyNotify && mapped < 0) {
                XWindowAttributes a;
                if (XGetWindowAttributes(dpy, e.xproperty.window, &a) && a.map_state == IsViewable) {
                    consider(e.xproperty.window);
                    if (target == e.xproperty.window) mapped = now;
                }
            } else if (e.type == damageEvent + XDamageNotify) {
                const auto* d = reinterpret_cast<XDamageNotifyEvent*>(&e);
                if (d->drawable == target && mapped >= 0) {
                    if (first < 0) first = now;
                    last = now;
                }
            }
        }
        const double now = NowMs() - t0;
        if (last >= 0 && now - last >= settle) break;
        if (now > timeout * 1e3) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            Die("no painted window titled '" + title + "' within the time-out");
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) Die("the program ended before its window was painted");
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, 5);
    }

    const long hwm = StatusKb(pid, "VmHWM");
    const long rss = StatusKb(pid, "VmRSS");
    while (NowMs() - t0 < mapped + 1000) {
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
        }
        usleep(2000);
    }
    const long hwm1s = StatusKb(pid, "VmHWM");
    const long rss1s = StatusKb(pid, "VmRSS");
    double idlePct = -1;
    if (idle > 0) {
        for (const double a0 = NowMs(); NowMs() - a0 < idleAfter * 1e3;) {
            while (XPending(dpy)) {
                XEvent e;
                XNextEvent(dpy, &e);
            }
            usleep(50000);
        }
        const long c0 = CpuTicks(pid);
        const double w0 = NowMs();
        while (NowMs() - w0 < idle * 1e3) {
            // Keep the event queue drained; the program gets no input.
            while (XPending(dpy)) {
                XEvent e;
                XNextEvent(dpy, &e);
            }
            usleep(50000);
        }
        const long c1 = CpuTicks(pid);
        const double wall = (NowMs() - w0) / 1e3;
        idlePct = 100.0 * static_cast<double>(c1 - c0) / static_cast<double>(sysconf(_SC_CLK_TCK)) / wall;
    }

    // The title-bar close.
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = target;
    close.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, target, False, NoEventMask, &close);
    XFlush(dpy);
    int status = 0;
    rusage usage{};
    const double w0 = NowMs();
    pid_t done = 0;
    while ((done = wait4(pid, &status, WNOHANG, &usage)) == 0 && NowMs() - w0 < 5000) usleep(10000);
    if (done == 0) {
        kill(pid, SIGKILL);
        wait4(pid, &status, 0, &usage);
    }
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);

    std::printf("mapped_ms=%.1f first_ms=%.1f painted_ms=%.1f hwm_kb=%ld rss_kb=%ld hwm_1s_kb=%ld rss_1s_kb=%ld", mapped,
                first, last, hwm, rss, hwm1s, rss1s);
    if (idle > 0) std::printf(" idle_cpu_pct=%.3f", idlePct);
    std::printf(" maxrss_kb=%ld exit=%d\n", usage.ru_maxrss, code);
    XCloseDisplay(dpy);
    return 0;
}
