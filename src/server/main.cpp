// vexmoor-server: plays Vexmoor in web browsers. It serves the page, signs players in, runs one
// game process per game and keeps the players and the hall of fame in its database.

#include "app/signal_catcher.h"
#include "server/accounts.h"
#include "server/admin.h"
#include "server/admin_command.h"
#include "server/api.h"
#include "server/games.h"
#include "server/games_board.h"
#include "server/sandbox.h"
#include "server/server.h"
#include "server/store.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHostInfo>
#include <QTextStream>
#include <cstdio>
#include <sys/resource.h>

namespace {

// The first of the places, next to the executable first, that exists.
QString besideProgram(const QStringList& places) {
    const QString folder = QCoreApplication::applicationDirPath();
    for (const QString& place : places) {
        if (QFileInfo::exists(folder + QLatin1Char('/') + place))
            return QDir::cleanPath(folder + QLatin1Char('/') + place);
    }
    return QDir::cleanPath(folder + QLatin1Char('/') + places.first());
}

// Each game holds four files open (its pipes, its process and its page's connection): the usual
// soft limit of 1024 would stop the server near 250 games, well within the hard limit.
void openFilesUpToTheHardLimit() {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
}

// The server could not start: exit 1.
int fail(const QString& text) {
    std::fprintf(stderr, "vexmoor-server: %s\n", qPrintable(text));
    return 1;
}

// The command line asks for what cannot be: exit 2 with a hint, as the game's programs do.
int refuse(const QString& text) {
    std::fprintf(stderr, "vexmoor-server: %s\nTry 'vexmoor-server --help'.\n", qPrintable(text));
    return 2;
}

// A number of seconds from 1 to a day, or nothing.
std::optional<int> seconds(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= 1 && value <= 24 * 3600 ? std::optional(value) : std::nullopt;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vexmoor-server"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VEXMOOR_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Plays Vexmoor in web browsers."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption listen(QStringLiteral("listen"),
                                    QStringLiteral("The address and port to serve on."),
                                    QStringLiteral("HOST:PORT"), QStringLiteral("127.0.0.1:8080"));
    const QCommandLineOption data(
        QStringLiteral("data"),
        QStringLiteral("The folder of the database and the players' games."), QStringLiteral("DIR"),
        QDir::homePath() + QStringLiteral("/.local/share/vexmoor-server"));
    const QCommandLineOption database(
        QStringLiteral("database"),
        QStringLiteral("A PostgreSQL database several servers share, "
                       "postgresql://USER:PASSWORD@HOST:PORT/NAME, instead of the SQLite file "
                       "vexmoor.db in the data folder."),
        QStringLiteral("URL"));
    const QCommandLineOption page(QStringLiteral("page"),
                                  QStringLiteral("The folder of the page's files."),
                                  QStringLiteral("DIR"));
    const QCommandLineOption game(QStringLiteral("game"), QStringLiteral("The game process."),
                                  QStringLiteral("PROGRAM"));
    const QCommandLineOption abandon(
        QStringLiteral("abandon-after"),
        QStringLiteral("How long a game waits for its player to come back."),
        QStringLiteral("SECONDS"), QStringLiteral("600"));
    const QCommandLineOption idle(
        QStringLiteral("idle-after"),
        QStringLiteral("How long a game waits for its player's next key before it ends."),
        QStringLiteral("SECONDS"), QStringLiteral("1800"));
    const QCommandLineOption admin(
        QStringLiteral("admin"),
        QStringLiteral("Asks the server running on the data folder: 'list' the games under way, "
                       "or 'end GAME'."),
        QStringLiteral("COMMAND"));
    const QCommandLineOption name(
        QStringLiteral("name"),
        QStringLiteral("The server's name, with which the other servers on its database list "
                       "its games; the machine's name and the port when not given."),
        QStringLiteral("NAME"));
    parser.addOptions({listen, data, database, page, game, abandon, idle, admin, name});
    if (!parser.parse(QCoreApplication::arguments()))
        return refuse(parser.errorText());
    if (parser.isSet(help))
        parser.showHelp(0);
    if (parser.isSet(version))
        parser.showVersion();
    const QString dataFolder = QDir(parser.value(data)).absolutePath();
    if (parser.isSet(admin)) {
        const std::optional<QJsonObject> command =
            adminCommand(QStringList{parser.value(admin)} + parser.positionalArguments());
        if (!command)
            return refuse(QStringLiteral("--admin wants list, or end and a game"));
        return runAdminCommand(dataFolder, *command);
    }
    if (!parser.positionalArguments().isEmpty())
        return refuse(
            QStringLiteral("unexpected argument %1").arg(parser.positionalArguments()[0]));

    const QString where = parser.value(listen);
    const qsizetype colon = where.lastIndexOf(QLatin1Char(':'));
    bool portOk = false;
    const uint port = where.mid(colon + 1).toUInt(&portOk);
    QString host = where.left(colon);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    const QHostAddress address(host);
    if (colon <= 0 || !portOk || port > 65535 || address.isNull())
        return refuse(QStringLiteral("--listen wants HOST:PORT, such as 127.0.0.1:8080"));
    const std::optional<int> abandonAfter = seconds(parser.value(abandon));
    if (!abandonAfter)
        return refuse(QStringLiteral("--abandon-after wants a number of seconds"));
    const std::optional<int> idleAfter = seconds(parser.value(idle));
    if (!idleAfter)
        return refuse(QStringLiteral("--idle-after wants a number of seconds"));
    if (parser.isSet(name) && parser.value(name).trimmed().isEmpty())
        return refuse(QStringLiteral("--name wants a name"));
    if (parser.isSet(database)) {
        if (const QString problem = postgresUrlProblem(parser.value(database)); !problem.isEmpty())
            return refuse(QStringLiteral("--database: %1").arg(problem));
    }

    if (!QDir().mkpath(dataFolder + QStringLiteral("/players")))
        return fail(QStringLiteral("cannot make the folder %1").arg(dataFolder));
    openFilesUpToTheHardLimit();
    Store store;
    // The URL is not repeated in the message: it may hold a password.
    const QString file = dataFolder + QStringLiteral("/vexmoor.db");
    if (!store.open(parser.isSet(database) ? parser.value(database) : file))
        return fail(QStringLiteral("cannot open the database %1: %2")
                        .arg(parser.isSet(database) ? QStringLiteral("of --database") : file,
                             store.lastError()));
    Accounts accounts(store);
    const QString program = parser.isSet(game)
                                ? parser.value(game)
                                : besideProgram({QStringLiteral("vexmoor-web"),
                                                 QStringLiteral("../lib/vexmoor/vexmoor-web")});
    Games games(store,
                {program, dataFolder + QStringLiteral("/players"), *abandonAfter, *idleAfter});
    GamesBoard board(store, games);
    Api api(accounts, store, games, &board);
    const QString pageFolder =
        parser.isSet(page)
            ? parser.value(page)
            : besideProgram({QStringLiteral("web"), QStringLiteral("../share/vexmoor/web")});
    Server server({pageFolder, besideProgram({QStringLiteral("help"),
                                              QStringLiteral("../share/vexmoor/help")})},
                  accounts, api, games);
    if (!server.listen(address, static_cast<quint16>(port)))
        return fail(QStringLiteral("cannot listen on %1: %2").arg(where, server.errorString()));
    board.start(parser.isSet(name)
                    ? parser.value(name)
                    : QStringLiteral("%1:%2").arg(QHostInfo::localHostName()).arg(server.port()));
    // The server serves its players without its owner's controls rather than not at all.
    Admin owner(games);
    if (!owner.listen(dataFolder))
        qWarning("no admin socket: %s", qPrintable(owner.errorString()));

    const SignalCatcher catcher([&](int) {
        qInfo("ending every game");
        games.endAll([] { QCoreApplication::exit(0); });
    });
    // With port 0 the system picks a free one, which the line tells.
    QTextStream(stdout) << "Vexmoor server: open http://" << where.left(colon) << ':'
                        << server.port() << "/ in a browser" << Qt::endl;
    qInfo("serving %s with %s, data in %s", qPrintable(pageFolder), qPrintable(program),
          qPrintable(dataFolder));
    qInfo("%s", qPrintable(sandbox::summary()));
    return QCoreApplication::exec();
}
