#pragma once

#include <QString>

#include <functional>

// Saves in a child process, which a test may end midway as a kill would,
// or run as another user, for rights that root would hide. POSIX only.

#ifndef _WIN32
constexpr unsigned Nobody = 65534;

// Runs the body in a child process, as the user nobody when asked; its exit
// code. The child may end itself midway, as a kill would.
int InChild(const std::function<int()>& body, bool asNobody = false);
inline int AsNobody(const std::function<int()>& body)
{
    return InChild(body, true);
}

// Loads handling.cfg from the folder, changes its one entry and saves it:
// 0 when it saved, and otherwise prints why.
int SaveChanged(const QString& folder, const QString& cache);

// Gives the file (or folder) an owner, its group the same number, and a mode.
void Own(const QString& path, unsigned uid, unsigned mode);
#endif
