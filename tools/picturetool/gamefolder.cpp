/*
 * Lays out a game folder on disk from a folder of sample tables. The constructor does the whole
 * job: Sample reads each table whole, Write puts it down, and a failure of either throws out of
 * the constructor, leaving the files already written.
 */
#include "gamefolder.h"

#include "tables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

GameFolder::GameFolder(const QString& root, const QString& samples) : path_(root + "/Street Racer"), samples_(samples)
{
    for (const char* table : {"handling.cfg", "pedstats.dat", "weapon.dat", "fistfite.dat"})
        Write(table, Sample(table));
    Write(Vanilla, Sample("handling.cfg"));
    Write(Mod, BigEngines(Sample("handling.cfg")));
}

QString GameFolder::PathOf(const QString& relative) const
{
    return path_ + '/' + relative;
}

std::string GameFolder::Sample(const QString& name) const
{
    QFile file(samples_ + '/' + name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the sample " + file.fileName().toStdString() + ": "
                                 + file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    return bytes.toStdString();
}

void GameFolder::Write(const QString& relative, const std::string& bytes) const
{
    QFile file(PathOf(relative));
    // The order matters: the folder must exist before the open can create the file. The flush
    // pushes out buffered bytes, so a full disk throws here.
    if (!QDir().mkpath(QFileInfo(file).path()) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) || !file.flush())
        throw std::runtime_error("cannot write " + file.fileName().toStdString() + ": " + file.errorString().toStdString());
}
