/*
 * Runs a test body in a forked child, if asked as the user Nobody, and returns its result as an
 * exit code, so the test process keeps its own user. SaveChanged gives a distinct code for each
 * outcome, fit for such a child.
 */
#include "childprocess.h"

#ifndef _WIN32

#include "tempfolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <exception>
#include <optional>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

int InChild(const std::function<int()>& body, bool asNobody)
{
    const pid_t pid = fork();
    if (pid == 0) {
        // The user id goes last: once root is given up, setgroups and setgid would be refused.
        if (asNobody && (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0))
            _exit(90);
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 91;
}

int SaveChanged(const QString& folder, const QString& cache)
{
    try {
        LineList text;
        std::optional<TableFile> file = LoadSheet(text, folder, "handling.cfg");
        if (!file)
            return 10;
        text.Put(1, "A 2");
        return SaveSheet(text, *file, Options(cache)) == SaveResult::Saved ? 0 : 11;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 12;
    }
}

void Own(const QString& path, unsigned uid, unsigned mode)
{
    const QByteArray name = QFile::encodeName(path);
    ASSERT_EQ(chown(name.constData(), uid, uid), 0);
    ASSERT_EQ(chmod(name.constData(), mode), 0);
}

#endif
