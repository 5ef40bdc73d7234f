#pragma once

#include <QString>

#include <string>

// A game folder as a modder keeps one, "Street Racer", made in a folder of
// the pictures' own: the four tables Plovik edits, a mod under "mods/" and
// the game's own handling.cfg under "vanilla/", so that Plovik names them
// as a modder's would be named ("mods/Big Engines/handling.cfg") and no
// folder of the machine's shows.
class GameFolder {
public:
    static constexpr const char* Mod = "mods/Big Engines/handling.cfg";
    static constexpr const char* Vanilla = "vanilla/handling.cfg";

    // Under `root`, the sample tables of `samples` as the game's.
    GameFolder(const QString& root, const QString& samples);

    QString Path() const { return path_; }
    QString PathOf(const QString& relative) const;
    // The sample table of that name, as bytes.
    std::string Sample(const QString& name) const;
    // Writes the file anew, making its folders; throws when it cannot.
    void Write(const QString& relative, const std::string& bytes) const;

private:
    QString path_;
    QString samples_;
};
