/* Starts a program and prints the seconds from its start until its first
 * top-level window is mapped on the X display, then ends it.
 *   maptime program [arguments...] */
#include <X11/Xlib.h>
#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: maptime program [arguments...]\n");
        return 2;
    }
    Display *display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "maptime: no X display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);
    const double start = now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    if (child < 0)
        return 2;
    for (;;) {
        XEvent e;
        XNextEvent(display, &e);
        XWindowAttributes a;
        /* A window of the program's own, not a tooltip or a splash of a few pixels. */
        if (e.type == MapNotify && XGetWindowAttributes(display, e.xmap.window, &a) && !a.override_redirect
            && a.width > 200)
            break;
    }
    printf("%.3f\n", now() - start);
    fflush(stdout);
    kill(child, SIGTERM);
    waitpid(child, NULL, 0);
    return 0;
}
