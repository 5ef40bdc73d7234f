/*
 * Splits every path into a root and its parts, then names each one. The first gives its last part,
 * and each later one its path relative to the first's folder or, where Near gives none, the
 * shortest tail that tells it apart. All are parsed before any is named, since Far looks at the
 * whole list.
 */
#include "shortnames.h"

#include <optional>
#include <string_view>

namespace {

constexpr std::string_view Ellipsis = "\u2026/";

struct Path {
    std::string root;               // as written: "/", "C:", "//server/share", or none for a relative path
    std::string key;                // as compared: drive, server and share in upper case
    std::vector<std::string> parts; // its folders, then its name

    // A bare root has no parts, and size() - 1 would wrap round to a huge count.
    size_t Folders() const { return parts.empty() ? 0 : parts.size() - 1; }
    // The same file's: nothing can tell the two apart.
    bool Same(const Path& other) const { return key == other.key && parts == other.parts; }
};

// Only ASCII letters change, so the bytes of longer UTF-8 characters stay whole.
std::string Upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

Path Parse(std::string_view text)
{
    // Where its root ends.
    size_t at = 0;
    if (text.starts_with("//")) {
        // Server and share, each up to the next '/'.
        at = text.find('/', 2);
        if (at != std::string_view::npos)
            at = text.find('/', at + 1);
        at = at == std::string_view::npos ? text.size() : at;
    } else if (text.size() >= 2 && text[1] == ':'
               && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'))
               && (text.size() == 2 || text[2] == '/')) {
        // The slash stays out of the root; "C:name" fails the test above and is read as relative.
        at = 2;
    } else if (text.starts_with('/')) {
        at = 1;
    }
    Path path;
    path.root = std::string(text.substr(0, at));
    path.key = Upper(path.root);
    while (at < text.size()) {
        size_t end = text.find('/', at);
        end = end == std::string_view::npos ? text.size() : end;
        const std::string_view part = text.substr(at, end - at);
        at = end + 1;
        if (part.empty() || part == ".")
            continue;
        // A ".." with no folder left to take away is kept, and a second one must not cancel it:
        // "../../a" keeps both.
        if (part == ".." && !path.parts.empty() && path.parts.back() != "..")
            path.parts.pop_back();
        else
            path.parts.emplace_back(part);
    }
    return path;
}

std::string Joined(const std::vector<std::string>& parts, size_t from)
{
    std::string out;
    for (size_t i = from; i < parts.size(); ++i) {
        if (i > from)
            out += '/';
        out += parts[i];
    }
    return out;
}

std::string Whole(const Path& path)
{
    if (path.root.empty() || path.root == "/")
        return path.root + Joined(path.parts, 0);
    // These roots were cut before their slash, so it is put back here.
    return path.root + '/' + Joined(path.parts, 0);
}

// Its path from the table's folder, when that is near.
std::optional<std::string> Near(const Path& table, const Path& file)
{
    if (table.key != file.key)
        return std::nullopt;
    // From "/g/data/a.cfg" to "/g/mods/b.cfg" one folder is common and one is left to climb,
    // giving "../mods/b.cfg". Counting folders only keeps a file's name from matching as one.
    size_t common = 0;
    while (common < table.Folders() && common < file.Folders() && table.parts[common] == file.parts[common])
        ++common;
    const size_t up = table.Folders() - common;
    if (up > 2)
        return std::nullopt;
    std::string out;
    for (size_t i = 0; i < up; ++i)
        out += "../";
    return out + Joined(file.parts, common);
}

// The path's name and the `folders` folders above it, as far as it has them.
std::vector<std::string_view> Tail(const Path& path, size_t folders)
{
    std::vector<std::string_view> out;
    for (size_t i = path.parts.size(); i > 0 && out.size() <= folders; --i)
        out.push_back(path.parts[i - 1]);
    return out;
}

std::string Far(const std::vector<Path>& paths, size_t which)
{
    const Path& path = paths[which];
    // Stops short of taking every folder, so the ellipsis always stands for at least one.
    for (size_t folders = 0; folders < path.Folders(); ++folders) {
        const std::vector<std::string_view> tail = Tail(path, folders);
        bool apart = true;
        // The path itself is in the list, so without Same it would never come out apart.
        for (size_t other = 0; apart && other < paths.size(); ++other)
            apart = paths[other].Same(path) || Tail(paths[other], folders) != tail;
        if (apart)
            return std::string(Ellipsis) + Joined(path.parts, path.Folders() - folders);
    }
    return Whole(path);
}

} // namespace

std::vector<std::string> ShortNames(const std::vector<std::string>& paths)
{
    std::vector<Path> parsed;
    for (const std::string& path : paths)
        parsed.push_back(Parse(path));
    std::vector<std::string> out;
    for (size_t i = 0; i < parsed.size(); ++i) {
        if (i == 0) {
            out.push_back(parsed[0].parts.empty() ? Whole(parsed[0]) : parsed[0].parts.back());
            continue;
        }
        const std::optional<std::string> near = Near(parsed[0], parsed[i]);
        out.push_back(near ? *near : Far(parsed, i));
    }
    return out;
}
