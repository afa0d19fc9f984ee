// The detached clipboard owner.
#include "ClipboardServer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Hands a text to another process that keeps the clipboard after the caller ends.
// ServeClipboardDetached starts either wl-copy or this same program, writes the text to its
// standard input through a pipe and closes the pipe so that the reader sees the end. From its own
// program it then awaits an answer, which RunClipboardServer sends once it owns the clipboard.
// Failures come back as false with a reason in why.
extern char **environ;

namespace tintora {

namespace {
// The program's own file, not a name looked up on PATH.
std::string OwnProgram()
{
    // readlink writes no terminating zero, so the string is built from the returned length. A
    // failure gives an empty string, which the caller reports.
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return std::string();
    return std::string(path, std::size_t(n));
}

bool WriteAll(int fd, const char *data, std::size_t size)
{
    // A pipe may take only part of the data: if the first write of 100000 bytes takes 65536, the
    // loop goes on with the other 34464.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= std::size_t(n);
    }
    return true;
}
} // namespace

namespace {
// A Wayland client may set the clipboard only with a recent input event of its own surface;
// a process without windows has none. There the desktop's own command-line tool serves it
// (it forks itself into the background once it holds the clipboard).
bool ServeWithWlCopy(const std::string &text, std::string &why)
{
    int in[2];
    // Close-on-exec keeps the child from inheriting the write end; holding that open itself, it
    // would never see the end of its input. The copy dup2 makes on descriptor 0 does not carry the
    // flag.
    if (::pipe2(in, O_CLOEXEC) != 0) {
        why = std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char *argv[] = {const_cast<char *>("wl-copy"), const_cast<char *>("--type"),
                    const_cast<char *>("text/plain;charset=utf-8"), nullptr};
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, "wl-copy", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    // The spawn calls return the error number themselves, so errno is not consulted.
    if (spawned != 0) {
        ::close(in[1]);
        why = "wl-copy (package wl-clipboard) is needed on Wayland: " +
              std::string(std::strerror(spawned));
        return false;
    }
    const bool sent = WriteAll(in[1], text.data(), text.size());
    ::close(in[1]);
    int status = 0;
    // The wait is short: wl-copy's first process exits once its background copy serves.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (sent && WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    why = "wl-copy could not take the clipboard";
    return false;
}
} // namespace

bool ServeClipboardDetached(const std::string &text, std::string &why)
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return ServeWithWlCopy(text, why);
    const std::string program = OwnProgram();
    if (program.empty()) {
        why = "the program's own file is not known";
        return false;
    }
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0) {
        why = std::strerror(errno);
        return false;
    }
    if (::pipe2(out, O_CLOEXEC) != 0) {
        why = std::strerror(errno);
        ::close(in[0]);
        ::close(in[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // Nothing of the caller's terminal or pipes: a caller reading our output ends with us.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // A session of its own: the terminal's hangup does not reach it.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    char *argv[] = {const_cast<char *>(program.c_str()), const_cast<char *>(kClipboardServerOption),
                    nullptr};
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, &attr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    ::close(in[0]);
    ::close(out[1]);
    if (spawned != 0) {
        why = std::strerror(spawned);
        ::close(in[1]);
        ::close(out[0]);
        return false;
    }
    // The server reads its whole input before it answers, so writing everything first cannot leave
    // both sides waiting for each other.
    const bool sent = WriteAll(in[1], text.data(), text.size());
    ::close(in[1]);
    std::string answer;
    char buffer[64];
    // Reads to the end of the pipe, not just to the newline. The end comes when the server
    // replaces its standard output or exits, and shows here only because our own copy of out[1] is
    // closed.
    for (;;) {
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        answer.append(buffer, std::size_t(n));
    }
    ::close(out[0]);
    // The server is not waited for on success, since it runs until another program takes the
    // clipboard.
    if (sent && answer == "ready\n") return true;
    int status = 0;
    ::waitpid(pid, &status, 0);
    why = "the clipboard could not be taken";
    return false;
}

int RunClipboardServer(int &argc, char **argv)
{
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(0, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, std::size_t(n));
    }
    QGuiApplication app(argc, argv);
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(QString::fromUtf8(text.data(), qsizetype(text.size())),
                       QClipboard::Clipboard);
    // Leaving without the ready line closes the pipe, so the caller reads an empty answer and
    // reports failure.
    if (!clipboard->ownsClipboard()) return 2;
    // Said once, and then nothing of the caller's is held open.
    WriteAll(1, "ready\n", 6);
    // The caller reads until the pipe ends; with descriptor 1 still on the pipe it would wait for
    // as long as this process serves.
    const int devnull = ::open("/dev/null", O_WRONLY);
    if (devnull >= 0) {
        ::dup2(devnull, 1);
        ::close(devnull);
    }
    QObject::connect(clipboard, &QClipboard::changed, &app, [clipboard](QClipboard::Mode mode) {
        // The signal also comes for other clipboard modes and for changes of our own, so both mode
        // and ownership are checked.
        if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard()) QCoreApplication::quit();
    });
    return app.exec();
}

} // namespace tintora
