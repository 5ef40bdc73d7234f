#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QtMessageHandler standard = nullptr;

// The offscreen platform says so whenever a drop-down opens.
void Quiet(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith("This plugin does not support"))
        standard(type, context, message);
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
    QApplication app(argc, argv);
    QApplication::setApplicationName("Plovik");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
