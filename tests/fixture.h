#pragma once

#include <QString>
#include <QTemporaryDir>

#include <string>

// A fresh program folder for one test, removed afterwards.
class TempFolder {
public:
    TempFolder();

    QString Path() const { return dir_.path(); }
    QString PathOf(const std::string& relative) const;

    void Write(const std::string& relative, const std::string& bytes) const;
    std::string Read(const std::string& relative) const;
    bool Exists(const std::string& relative) const;
    // Puts a file there that exists but cannot be read, for root too: a link
    // to this process's memory, whose offset 0 is never mapped.
    void MakeUnreadable(const std::string& relative) const;

private:
    QTemporaryDir dir_;
};

// Every byte value but CR and LF, in one line.
std::string AllBytesButBreaks();

// Lets this process write files up to `bytes` long while it lives; a write
// past that fails with EFBIG instead of raising SIGXFSZ. Holds for root too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long long oldSoft_;
    void (*oldHandler_)(int);
};
