// Makes the pictures of docs/ from the real window on the offscreen
// platform, driven as a user drives it, on a game folder of invented
// tables: tools/pictures builds it and runs it with the fonts it names.
//
//   plovik_pictures SAMPLES OUT    # samples/ holds the tables, OUT gets the PNGs

#include "editor/grid/gridstatus.h"
#include "editor/grid/gridwindow.h"
#include "editor/grid/statuspart.h"
#include "editor/main.h"
#include "gamefolder.h"
#include "picturedialogs.h"
#include "session.h"
#include "tables.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>
#include <functional>
#include <stdexcept>

namespace {

QtMessageHandler standard = nullptr;

// The offscreen platform says so whenever a window asks it for what only a
// window manager does.
void Quiet(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith("This plugin does not support"))
        standard(type, context, message);
}

// Wide enough for both windows side by side, at 96 dots per inch: no
// scaling, and the grid at its own size.
const char* const Screen = R"({"screens": [{"name": "pictures", "width": 1920, "height": 1080, "logicalDpi": 96}]})";

struct Picture {
    const char* file;
    // The window to grab, brought to the state the picture shows.
    std::function<QWidget&(Session&, PictureDialogs&, GameFolder&)> make;
    // The game folder's handling.cfg holds the modder's own edits, not the game's table.
    bool ownEdits = false;
};

// The main window on the Cars page, an entry picked.
QWidget& Cars(Session& session, PictureDialogs&, GameFolder&)
{
    session.Pick("TAXICAB");
    return session.Form();
}

// The grid sorted by Mass, the masses scaled by 1.2: changed cells marked.
QWidget& Grid(Session& session, PictureDialogs& dialogs, GameFolder&)
{
    GridWindow& grid = session.OpenGrid();
    const int mass = session.Column("Mass");
    session.ClickHeader(mass);
    session.ClickCell(0, mass);
    session.ClickCell(session.Row("HAULER"), mass, Qt::ShiftModifier);
    dialogs.TypeNext("1.2");
    session.Press(Qt::Key_M, Qt::ControlModifier);
    session.ClickCell(session.Row("TAXICAB"), session.Column("Dim.x"));
    return grid;
}

// The grid compared with the mod.
QWidget& Compare(Session& session, PictureDialogs& dialogs, GameFolder& game)
{
    GridWindow& grid = session.OpenGrid();
    dialogs.PickNext(game.PathOf(GameFolder::Mod));
    session.Press(Qt::Key_K, Qt::ControlModifier);
    session.ClickCell(session.Row("TAXICAB"), session.Column("Dim.x"));
    return grid;
}

// The modder's own table merged with the mod over the game's.
QWidget& Merge(Session& session, PictureDialogs& dialogs, GameFolder& game)
{
    GridWindow& grid = session.OpenGrid();
    dialogs.PickNext(game.PathOf(GameFolder::Mod));
    session.Press(Qt::Key_K, Qt::ControlModifier);
    dialogs.PickNext(game.PathOf(GameFolder::Vanilla));
    session.Press(Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
    session.ClickCell(session.Row("COURIERVAN"), session.Column("Dim.x"));
    return grid;
}

const Picture Pictures[] = {
    {"cars.png", Cars},
    {"grid.png", Grid},
    {"compare.png", Compare},
    {"merge.png", Merge, true},
};

// The grid's status line as it reads; throws where it names a folder of
// the machine's.
QString StatusLine(const QWidget& window, const QString& machine)
{
    QStringList parts;
    if (const auto* grid = qobject_cast<const GridWindow*>(&window)) {
        for (const StatusPart* part : grid->Status()->findChildren<StatusPart*>()) {
            if (part->isVisibleTo(grid))
                parts.append(part->Shown());
        }
    }
    const QString line = parts.join(" | ");
    if (line.contains(machine))
        throw std::runtime_error("the status line names a folder of the machine's: " + line.toStdString());
    return line;
}

void Make(const Picture& picture, const QString& samples, const QString& out, const QString& root)
{
    GameFolder game(root, samples);
    if (picture.ownEdits)
        game.Write("handling.cfg", OwnEdits(game.Sample("handling.cfg")));
    PictureDialogs dialogs;
    Session session(dialogs, game.Path());
    QWidget& window = picture.make(session, dialogs, game);
    session.MouseAway(window);
    const QStringList unexpected = dialogs.Unexpected();
    if (!unexpected.isEmpty())
        throw std::runtime_error(unexpected.join("; ").toStdString());
    const QString status = StatusLine(window, root);
    Session::Grab(window, out + '/' + picture.file);
    printf("%s: %dx%d%s%s\n", picture.file, window.width(), window.height(), status.isEmpty() ? "" : ", ",
           qPrintable(status));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: %s SAMPLES OUT\n", argc > 0 ? argv[0] : "plovik_pictures");
        return 2;
    }
    const QString samples = QDir(QFile::decodeName(argv[1])).absolutePath();
    const QString out = QDir(QFile::decodeName(argv[2])).absolutePath();
    QTemporaryDir work;
    if (!work.isValid()) {
        fprintf(stderr, "plovik_pictures: no temporary folder: %s\n", qPrintable(work.errorString()));
        return 1;
    }
    // The same window wherever it runs: offscreen, on one screen of its
    // own, no desktop's theme, style or scale.
    for (const char* name : {"QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                             "QT_FONT_DPI", "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY"})
        qunsetenv(name);
    // The platform reads its configuration from a file named relative to
    // the current folder, at start.
    QFile screen(work.filePath("screen.json"));
    if (!screen.open(QIODevice::WriteOnly) || screen.write(Screen) < 0 || !screen.flush()) {
        fprintf(stderr, "plovik_pictures: cannot write %s\n", qPrintable(screen.fileName()));
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=screen.json");
    // Copies of old bytes, were a save to keep one, go to a cache of its
    // own; the runtime folder is the run's too.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(work.filePath("cache")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(work.path()));
    standard = qInstallMessageHandler(Quiet);
    const QString folder = QDir::currentPath();
    QDir::setCurrent(work.path());
    QApplication app(argc, argv);
    QDir::setCurrent(folder);
    QApplication::setApplicationName("Plovik");
    try {
        if (!QDir().mkpath(out))
            throw std::runtime_error("cannot make " + out.toStdString());
        for (const Picture& picture : Pictures)
            Make(picture, samples, out, work.filePath("home"));
    } catch (const std::exception& e) {
        fprintf(stderr, "plovik_pictures: %s\n", e.what());
        return 1;
    }
    return 0;
}
