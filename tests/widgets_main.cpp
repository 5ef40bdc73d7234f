/*
 * Runs the widget tests in one QApplication, without a display unless the environment names a
 * platform.
 */
#include <QApplication>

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
    // Must be set before QApplication is built, which loads the platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Keeps the previous handler, to which Quiet passes on other messages.
    standard = qInstallMessageHandler(Quiet);
    QApplication app(argc, argv);
    QApplication::setApplicationName("Plovik");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
