#pragma once

#include "core/storage/disk.h"
#include "core/storage/tablefile.h"
#include "core/text/format/linelist.h"
#include "lines.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// A program folder of its own for each test, the tables in it, and the
// short ways to load one and save it.

// A fresh program folder for one test, removed afterwards.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    QString Path() const { return dir_.path(); }
    QString PathOf(const std::string& relative) const;

    void Write(const std::string& relative, const std::string& bytes) const;
    std::string Read(const std::string& relative) const;
    bool Exists(const std::string& relative) const;
    // Puts a file there that exists but cannot be read, for root too: on
    // POSIX a link to this process's memory, whose offset 0 is never mapped;
    // on Windows a file held open without sharing while the folder lives, as
    // a game or a virus scanner may hold a table.
    void MakeUnreadable(const std::string& relative) const;

private:
    QTemporaryDir dir_;
    mutable std::vector<void*> held_; // Windows handles of the files kept open
};

// Every byte value but CR and LF, in one line.
std::string AllBytesButBreaks();

// A second name for a file, as mod managers deploy them.
void MakeHardLink(const QString& existing, const QString& link);

// What LoadSheet read from the table in the folder, for a save to go back
// to; throws when there is none.
TableFile Load(const TempFolder& dir, const std::string& name, LineList& text);

// The message of the FileError the call throws, or a test failure.
std::string ErrorOf(const std::function<void()>& call);

SaveOptions Options(const QString& copyFolder, Disk* disk = nullptr, std::function<bool()> overwrite = {});

// A path as the messages show it.
std::string Native(const QString& path);

// Names the cases of a test run both ways of saving: true is in place.
std::string WayName(const testing::TestParamInfo<bool>& param);
