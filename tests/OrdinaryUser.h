#pragma once

#include <functional>
#include <string>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

// The user "nobody", whom root's child becomes.
constexpr uid_t NobodyId = 65534;

// Runs job in a child process as an ordinary user, since root may write any file: root's child
// first becomes "nobody". Returns the text job returned, or why the child could not run it.
inline std::string AsOrdinaryUser(const std::function<std::string()>& job)
{
    int channel[2];
    if (pipe(channel) != 0)
        return "no pipe to the child";
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        std::string text = "the child could not become an ordinary user";
        if (geteuid() != 0 ||
            (setgroups(0, nullptr) == 0 && setgid(NobodyId) == 0 && setuid(NobodyId) == 0))
            text = job();
        for (size_t at = 0; at < text.size();) {
            const ssize_t written = write(channel[1], text.data() + at, text.size() - at);
            if (written <= 0)
                break;
            at += static_cast<size_t>(written);
        }
        _exit(0);
    }
    close(channel[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(got));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return child < 0 ? "no child" : text;
}
