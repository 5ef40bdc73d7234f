#include "editor/main.h"
#include "core/storage/programfolder.h"
#include "editor/window/messages.h"
#include "messageboxes.h"

#include <QApplication>
#include <QFile>
#include <QIcon>

namespace {

// Where the tables are looked for.
QString ProgramDir([[maybe_unused]] const char* argv0)
{
#ifdef Q_OS_WIN
    return QCoreApplication::applicationDirPath();
#else
    // A link to the program in a game folder stands for the program there.
    return ProgramFolder(QFile::decodeName(argv0), qEnvironmentVariable("PATH"), ':',
                         QCoreApplication::applicationDirPath());
#endif
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Plovik");
    QIcon icon;
    for (const int size : {16, 32, 48, 256})
        icon.addFile(QString(":/plovik/icon-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    MessageBoxes boxes;
    const QString programDir = ProgramDir(argc > 0 ? argv[0] : "");
    if (Unreadable(programDir)) {
        // No table could be found there, nor saved: say why, not "does not exist".
        boxes.Error(nullptr, ErrorText(Messages::UnreadableFolder(programDir)));
        return 0;
    }
    try {
        TForm1 form(boxes, programDir);
        form.show();
        QApplication::exec();
    } catch (const std::exception& e) {
        // The window could not be built: say why and end quietly.
        boxes.Error(nullptr, ErrorText(QString::fromStdString(e.what())));
    }
    return 0;
}
