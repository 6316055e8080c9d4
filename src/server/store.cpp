#include "server/store.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>
#include <QVariant>

// The SQL in which the two drivers differ.
struct Dialect {
    QString driver;
    QString serial; // an auto-numbered key column
    QString lock;   // taken first in the upgrade's transaction, so that one server upgrades
};

namespace {

const Dialect kSqlite{
    QStringLiteral("QSQLITE"), QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"), {}};
const Dialect kPostgres{QStringLiteral("QPSQL"), QStringLiteral("SERIAL PRIMARY KEY"),
                        QStringLiteral("SELECT pg_advisory_xact_lock(7419)")};

// The upgrades of the schema: the first makes version 1 from an empty database, the next
// version 2 from 1, and so on. {serial} is the dialect's auto-numbered key.
const std::vector<QStringList> kUpgrades = {{
    QStringLiteral("CREATE TABLE schema_version (version INTEGER NOT NULL)"),
    QStringLiteral(
        "CREATE TABLE players (id {serial}, name TEXT NOT NULL, folded TEXT NOT NULL UNIQUE, "
        "hash TEXT NOT NULL, made TEXT NOT NULL)"),
    QStringLiteral("CREATE TABLE sessions (token_hash TEXT PRIMARY KEY, "
                   "player INTEGER NOT NULL REFERENCES players(id), expires BIGINT NOT NULL)"),
    QStringLiteral("CREATE TABLE fame (serial {serial}, "
                   "player INTEGER NOT NULL REFERENCES players(id), name TEXT NOT NULL, "
                   "level INTEGER NOT NULL, ending TEXT NOT NULL, continues INTEGER NOT NULL, "
                   "cheated INTEGER NOT NULL, date TEXT NOT NULL)"),
    QStringLiteral("CREATE INDEX fame_order ON fame (level DESC, date, serial)"),
    QStringLiteral("INSERT INTO schema_version (version) VALUES (0)"),
}};

bool isPostgresUrl(const QString& location) {
    return location.startsWith(QLatin1String("postgresql:")) ||
           location.startsWith(QLatin1String("postgres:"));
}

// Options passed on to libpq besides the connection's parts, with the characters their values
// may have.
const QStringList kPostgresOptions = {QStringLiteral("sslmode"), QStringLiteral("connect_timeout"),
                                      QStringLiteral("application_name")};

// Reads a libpq-style URL, postgresql://user:password@host:port/name?host=/socket/folder (or
// ?user=), onto
// db when given; the empty text when it is one, else what is wrong with it.
QString readPostgresUrl(const QString& text, QSqlDatabase* db) {
    if (!isPostgresUrl(text))
        return QStringLiteral("the database is not a postgresql:// URL");
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return QStringLiteral("the database's URL is not one: %1").arg(url.errorString());
    const QString path = url.path();
    if (url.port() == 0 || url.hasFragment() ||
        (!path.isEmpty() && !path.startsWith(QLatin1Char('/'))) ||
        path.indexOf(QLatin1Char('/'), 1) > 0)
        return QStringLiteral(
            "the database's URL is not postgresql://USER:PASSWORD@HOST:PORT/NAME");
    QString host = url.host(), user = url.userName(QUrl::FullyDecoded);
    QStringList options = {QStringLiteral("connect_timeout=10")};
    const QRegularExpression plainValue(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        if (key == QLatin1String("host")) {
            host = value;
        } else if (key == QLatin1String("user")) {
            user = value;
        } else if (kPostgresOptions.contains(key) && plainValue.match(value).hasMatch()) {
            options.append(key + QLatin1Char('=') + value);
        } else {
            return QStringLiteral("the database's URL has an unknown parameter %1").arg(key);
        }
    }
    if (db) {
        db->setHostName(host);
        db->setPort(url.port());
        db->setUserName(user);
        db->setPassword(url.password(QUrl::FullyDecoded));
        db->setDatabaseName(path.mid(1));
        db->setConnectOptions(options.join(QLatin1Char(';')));
    }
    return {};
}

// Names are the same player's in any case of their letters.
QString folded(const QString& name) {
    return name.toCaseFolded();
}

PlayerRecord playerFrom(const QSqlQuery& query) {
    return {query.value(0).toInt(), query.value(1).toString(), query.value(2).toByteArray()};
}

} // namespace

Store::Store()
    : connection_(QStringLiteral("vexmoor-store-%1").arg(reinterpret_cast<quintptr>(this))) {}

Store::~Store() {
    QSqlDatabase::database(connection_, false).close();
    QSqlDatabase::removeDatabase(connection_);
}

bool Store::run(QSqlQuery& query) {
    return query.exec() || fail(query.lastError().text());
}

bool Store::fail(const QString& error) {
    // The drivers' messages may run over several lines; the server's log wants one.
    error_ = error.simplified();
    return false;
}

QString postgresUrlProblem(const QString& url) {
    return readPostgresUrl(url, nullptr);
}

bool Store::open(const QString& location) {
    const bool postgres = isPostgresUrl(location);
    const Dialect& dialect = postgres ? kPostgres : kSqlite;
    QSqlDatabase db = QSqlDatabase::addDatabase(dialect.driver, connection_);
    if (postgres) {
        if (const QString problem = readPostgresUrl(location, &db); !problem.isEmpty())
            return fail(problem);
    } else {
        db.setDatabaseName(location);
    }
    if (!db.open())
        return fail(db.lastError().text());
    if (!postgres) {
        QSqlQuery pragma(db);
        pragma.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        pragma.exec(QStringLiteral("PRAGMA busy_timeout = 5000"));
    }
    return upgrade(dialect);
}

bool Store::upgrade(const Dialect& dialect) {
    QSqlDatabase db = QSqlDatabase::database(connection_);
    if (!db.transaction())
        return fail(db.lastError().text());
    // Run as they are: PostgreSQL prepares no CREATE.
    const auto step = [&](const QString& statement) {
        QSqlQuery query(db);
        return query.exec(statement) || fail(query.lastError().text());
    };
    int version = 0;
    if (!dialect.lock.isEmpty() && !step(dialect.lock)) {
        db.rollback();
        return false;
    }
    if (db.tables().contains(QStringLiteral("schema_version"))) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("SELECT version FROM schema_version"));
        if (!run(query) || !query.next()) {
            db.rollback();
            return fail(QStringLiteral("the database has no schema version"));
        }
        version = query.value(0).toInt();
    }
    const int latest = static_cast<int>(kUpgrades.size());
    if (version > latest) {
        db.rollback();
        return fail(QStringLiteral("the database is of a later version of the server"));
    }
    for (int from = version; from < latest; ++from) {
        for (const QString& statement : kUpgrades[from]) {
            if (!step(QString(statement).replace(QStringLiteral("{serial}"), dialect.serial))) {
                db.rollback();
                return false;
            }
        }
    }
    QSqlQuery mark(db);
    mark.prepare(QStringLiteral("UPDATE schema_version SET version = ?"));
    mark.addBindValue(latest);
    if (!run(mark)) {
        db.rollback();
        return false;
    }
    return db.commit() || fail(db.lastError().text());
}

std::optional<int> Store::addPlayer(const QString& name, const QByteArray& hash) {
    QSqlQuery query(QSqlDatabase::database(connection_));
    query.prepare(QStringLiteral(
        "INSERT INTO players (name, folded, hash, made) VALUES (?, ?, ?, ?) RETURNING id"));
    query.addBindValue(name);
    query.addBindValue(folded(name));
    query.addBindValue(QString::fromLatin1(hash));
    query.addBindValue(QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    if (!run(query) || !query.next())
        return std::nullopt;
    return query.value(0).toInt();
}

std::optional<PlayerRecord> Store::playerNamed(const QString& name) {
    QSqlQuery query(QSqlDatabase::database(connection_));
    query.prepare(QStringLiteral("SELECT id, name, hash FROM players WHERE folded = ?"));
    query.addBindValue(folded(name));
    if (!run(query) || !query.next())
        return std::nullopt;
    return playerFrom(query);
}

void Store::addSession(const QByteArray& tokenHash, int player, qint64 expires) {
    QSqlQuery query(QSqlDatabase::database(connection_));
    query.prepare(
        QStringLiteral("INSERT INTO sessions (token_hash, player, expires) VALUES (?, ?, ?)"));
    query.addBindValue(QString::fromLatin1(tokenHash));
    query.addBindValue(player);
    query.addBindValue(expires);
    run(query);
}

std::optional<PlayerRecord> Store::sessionPlayer(const QByteArray& tokenHash, qint64 now) {
    QSqlQuery query(QSqlDatabase::database(connection_));
    query.prepare(QStringLiteral("SELECT players.id, players.name, players.hash FROM sessions "
                                 "JOIN players ON players.id = sessions.player "
                                 "WHERE sessions.token_hash = ? AND sessions.expires > ?"));
    query.addBindValue(QString::fromLatin1(tokenHash));
    query.addBindValue(now);
    if (!run(query) || !query.next())
        return std::nullopt;
    return playerFrom(query);
}

void Store::removeSession(const QByteArray& tokenHash) {
    QSqlQuery query(QSqlDatabase::database(connection_));
    query.prepare(QStringLiteral("DELETE FROM sessions WHERE token_hash = ?"));
    query.addBindValue(QString::fromLatin1(tokenHash));
    run(query);
}

void Store::removeExpiredSessions(qint64 now) {
    QSqlQuery query(QSqlDatabase::database(connection_));
    query.prepare(QStringLiteral("DELETE FROM sessions WHERE expires <= ?"));
    query.addBindValue(now);
    run(query);
}

int Store::enterFame(const FameRow& row) {
    QSqlQuery query(QSqlDatabase::database(connection_));
    query.prepare(QStringLiteral("INSERT INTO fame (player, name, level, ending, continues, "
                                 "cheated, date) VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING serial"));
    for (const QVariant& value :
         {QVariant(row.player), QVariant(row.name), QVariant(row.level), QVariant(row.ending),
          QVariant(row.continues), QVariant(row.cheated ? 1 : 0), QVariant(row.date)})
        query.addBindValue(value);
    if (!run(query) || !query.next())
        return 0;
    return query.value(0).toInt();
}

bool Store::updateFame(const FameRow& row) {
    QSqlQuery query(QSqlDatabase::database(connection_));
    query.prepare(QStringLiteral("UPDATE fame SET name = ?, level = ?, ending = ?, continues = ?, "
                                 "cheated = ?, date = ? WHERE serial = ? AND player = ?"));
    for (const QVariant& value : {QVariant(row.name), QVariant(row.level), QVariant(row.ending),
                                  QVariant(row.continues), QVariant(row.cheated ? 1 : 0),
                                  QVariant(row.date), QVariant(row.serial), QVariant(row.player)})
        query.addBindValue(value);
    return run(query) && query.numRowsAffected() == 1;
}

std::vector<FameRow> Store::bestFame(int count) {
    QSqlQuery query(QSqlDatabase::database(connection_));
    query.prepare(QStringLiteral("SELECT serial, player, name, level, ending, continues, cheated, "
                                 "date FROM fame ORDER BY level DESC, date, serial LIMIT ?"));
    query.addBindValue(count);
    std::vector<FameRow> rows;
    if (!run(query))
        return rows;
    while (query.next()) {
        rows.push_back({query.value(0).toInt(), query.value(1).toInt(), query.value(2).toString(),
                        query.value(3).toInt(), query.value(4).toString(), query.value(5).toInt(),
                        query.value(6).toInt() != 0, query.value(7).toString()});
    }
    return rows;
}
