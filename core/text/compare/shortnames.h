#pragma once

#include <string>
#include <vector>

// Names for the files a comparison shows beside the table on show (the
// other table, the base), short enough for a tooltip or the status line
// and telling each apart from the table and from the others.
//
// Paths are UTF-8 with '/' between folders (a backslash is part of a
// name), absolute as "/home/…", "C:/…" or "//server/share/…". Their "."
// and empty folders are dropped, and a ".." takes the folder before it
// away. A drive letter, a server's name and a share's are the same
// whatever their letter case; the folders and names are compared as bytes.
//
// The table on show (paths[0]) is named by its file name. Every other file
// is named
// - where it is near the table, by its path from the table's folder:
//   "theirs.cfg", "mods/handling.cfg", "../mod/handling.cfg",
//   "../../mods/supercar/handling.cfg". Near is at most two ".." up, on
//   the same drive or share; another drive or share is never near;
// - else by "…/" and the end of its path: its name and the fewest folders
//   above it with which no other path listed (the table's included) ends:
//   "…/supercar/data/handling.cfg" beside "…/gta/data/handling.cfg",
//   "…/theirs.cfg" where no other ends in that name. Where it would take
//   every folder, or only the drive or share tells it apart, it is named
//   by its whole path: "D:/mods/handling.cfg".
// Paths of the same file get the same name, the shortest that tells it
// apart from the other paths: nothing tells them from each other.
std::vector<std::string> ShortNames(const std::vector<std::string>& paths);
