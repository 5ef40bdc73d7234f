#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

#include <gtest/gtest.h>

namespace {

QtMessageHandler standard = nullptr;

// The offscreen platform says so whenever a drop-down opens.
void Quiet(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith("This plugin does not support"))
        standard(type, context, message);
}

// PLOVIK_TEST_SCREEN ("1366x768@1.5") gives the offscreen platform one
// screen of that many pixels, scaled as a system does at that many dots
// per inch. The platform reads its configuration from a file, named
// relative to the current folder: a Windows path's colon would end it.
bool UseScreen(const QString& screen, const QTemporaryDir& folder)
{
    const QRegularExpressionMatch size = QRegularExpression(R"(^(\d+)x(\d+)@([\d.]+)$)").match(screen);
    if (!size.hasMatch())
        return false;
    QFile config(folder.filePath("screen.json"));
    if (!config.open(QIODevice::WriteOnly))
        return false;
    const int dpi = qRound(96 * size.captured(3).toDouble());
    config.write(QString(R"({"screens": [{"name": "%1", "width": %2, "height": %3, "logicalDpi": %4}]})")
                     .arg(screen, size.captured(1), size.captured(2))
                     .arg(dpi)
                     .toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=screen.json");
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Wine passes no QT_ variable to a Windows program: the Windows suite
    // names the offscreen platform's font folder under a name of its own.
    if (!qEnvironmentVariableIsEmpty("PLOVIK_TEST_FONTDIR"))
        qputenv("QT_QPA_FONTDIR", qgetenv("PLOVIK_TEST_FONTDIR"));
    standard = qInstallMessageHandler(Quiet);
    // The copies of old bytes that saves keep go to a cache folder of the
    // test run's own, not the user's.
    QTemporaryDir cache;
#ifdef Q_OS_WIN
    QStandardPaths::setTestModeEnabled(true);
#else
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
#endif
    const QString screen = qEnvironmentVariable("PLOVIK_TEST_SCREEN");
    if (!screen.isEmpty() && !UseScreen(screen, cache)) {
        fprintf(stderr, "PLOVIK_TEST_SCREEN=%s names no screen such as 1366x768@1.5\n", qPrintable(screen));
        return 2;
    }
    const QString folder = QDir::currentPath();
    QDir::setCurrent(cache.path());
    QApplication app(argc, argv);
    QDir::setCurrent(folder);
    QApplication::setApplicationName("Plovik");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
