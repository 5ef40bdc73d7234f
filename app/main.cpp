#include "boxes.h"
#include "main.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Plovik");
    MessageBoxes boxes;
    try {
        TForm1 form(boxes, QCoreApplication::applicationDirPath());
        form.show();
        QApplication::exec();
    } catch (const std::exception& e) {
        // The window could not be built: say why and end quietly.
        boxes.Error(ErrorText(QString::fromStdString(e.what())));
    }
    return 0;
}
