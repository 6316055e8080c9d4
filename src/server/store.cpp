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
#include <algorithm>
#include <sodium.h>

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
// version 2 from 1, and so on. {serial} is the dialect's auto-numbered key, {secret} 32 random
// bytes in hexadecimal.
const std::vector<QStringList> kUpgrades = {
    {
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
    },
    {
        QStringLiteral(
            "CREATE TABLE games_under_way (server TEXT NOT NULL, id TEXT NOT NULL, "
            "player TEXT NOT NULL, level INTEGER, time_left INTEGER, "
            "watchers INTEGER NOT NULL, seen BIGINT NOT NULL, PRIMARY KEY (server, id))"),
    },
    {
        QStringLiteral("ALTER TABLE fame ADD COLUMN seed BIGINT"),
        QStringLiteral("ALTER TABLE fame ADD COLUMN day TEXT"),
        QStringLiteral("CREATE INDEX fame_day ON fame (day, player, serial)"),
        QStringLiteral("CREATE TABLE daily_tries (player INTEGER NOT NULL REFERENCES players(id), "
                       "day TEXT NOT NULL, PRIMARY KEY (player, day))"),
        QStringLiteral("CREATE TABLE secret (secret TEXT NOT NULL)"),
        QStringLiteral("INSERT INTO secret (secret) VALUES ('{secret}')"),
        QStringLiteral(
            "ALTER TABLE games_under_way ADD COLUMN challenge INTEGER NOT NULL DEFAULT 0"),
    }};

constexpr int kSecretBytes = 32;

QString newSecret() {
    QByteArray bytes(kSecretBytes, '\0');
    randombytes_buf(bytes.data(), kSecretBytes);
    return QString::fromLatin1(bytes.toHex());
}

const QString kFameColumns =
    QStringLiteral("serial, player, name, level, ending, continues, cheated, date, seed, day");

FameRow fameRowFrom(const QSqlQuery& query) {
    const QVariant seed = query.value(8);
    return {query.value(0).toInt(),
            query.value(1).toInt(),
            query.value(2).toString(),
            query.value(3).toInt(),
            query.value(4).toString(),
            query.value(5).toInt(),
            query.value(6).toInt() != 0,
            query.value(7).toString(),
            seed.isNull() ? std::nullopt
                          : std::optional(static_cast<std::uint32_t>(seed.toLongLong())),
            query.value(9).toString()};
}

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

QVariant orNull(std::optional<int> value) {
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<int>());
}

QVariant orNull(std::optional<std::uint32_t> value) {
    return value ? QVariant(qint64{*value}) : QVariant(QMetaType::fromType<qint64>());
}

QVariant orNull(const QString& text) {
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

std::optional<int> intOrNothing(const QVariant& value) {
    return value.isNull() ? std::nullopt : std::optional<int>(value.toInt());
}

} // namespace

Store::Store()
    : connection_(QStringLiteral("vexmoor-store-%1").arg(reinterpret_cast<quintptr>(this))) {}

Store::~Store() {
    database().close();
    QSqlDatabase::removeDatabase(connection_);
}

QSqlDatabase Store::database() const {
    return QSqlDatabase::database(connection_, false);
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
    if (!connect() || !upgrade(dialect))
        return false;
    QSqlQuery query = run(QStringLiteral("SELECT secret FROM secret"), {});
    secret_ =
        query.next() ? QByteArray::fromHex(query.value(0).toString().toLatin1()) : QByteArray();
    return secret_.size() == kSecretBytes ||
           fail(QStringLiteral("the database's secret is missing"));
}

bool Store::connect() {
    QSqlDatabase db = database();
    if (!db.open())
        return fail(db.lastError().text());
    if (db.driverName() == kSqlite.driver) {
        QSqlQuery pragma(db);
        pragma.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        pragma.exec(QStringLiteral("PRAGMA busy_timeout = 5000"));
    }
    return true;
}

bool Store::answers() const {
    QSqlDatabase db = database();
    return db.isOpen() && QSqlQuery(db).exec(QStringLiteral("SELECT 1"));
}

bool Store::reopen() {
    // Connecting to a database that does not answer takes its connect_timeout, which holds up
    // every game: after a failure the next try waits, longer each time.
    if (!nextTry_.hasExpired())
        return false;
    database().close();
    if (!connect()) {
        if (waitMs_ == 0)
            qWarning("the database cannot be reached: %s", qPrintable(error_));
        waitMs_ = std::clamp(waitMs_ * 2, kFirstWaitMs, kLongestWaitMs);
        nextTry_.setRemainingTime(waitMs_);
        return false;
    }
    qInfo("the connection to the database was lost and is open again");
    waitMs_ = 0;
    return true;
}

QSqlQuery Store::run(const QString& sql, const QVariantList& values) {
    QSqlQuery query(database());
    const bool prepared = query.prepare(sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!prepared || !query.exec())
        fail(query.lastError().text());
    return query;
}

QSqlQuery Store::exec(const QString& sql, const QVariantList& values, Twice twice) {
    // A statement that must not run twice runs once, on a connection just seen to answer: when
    // the connection goes while it runs, whether it was done cannot be known.
    if ((twice == Twice::Harmful || !database().isOpen()) && !answers() && !reopen())
        return QSqlQuery(database());
    {
        QSqlQuery query = run(sql, values);
        // A connection that still answers leaves the statement's own failure as it is.
        if (query.isActive() || twice == Twice::Harmful || answers())
            return query;
    } // gone before the connection it was on
    return reopen() ? run(sql, values) : QSqlQuery(database());
}

bool Store::upgrade(const Dialect& dialect) {
    QSqlDatabase db = database();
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
        QSqlQuery query = run(QStringLiteral("SELECT version FROM schema_version"), {});
        if (!query.next()) {
            db.rollback();
            return fail(QStringLiteral("the database has no schema version"));
        }
        version = query.value(0).toInt();
    }
    if (sodium_init() < 0) {
        db.rollback();
        return fail(QStringLiteral("libsodium cannot start"));
    }
    const QString secret = newSecret();
    const int latest = static_cast<int>(kUpgrades.size());
    if (version > latest) {
        db.rollback();
        return fail(QStringLiteral("the database is of a later version of the server"));
    }
    for (int from = version; from < latest; ++from) {
        for (const QString& statement : kUpgrades[from]) {
            if (!step(QString(statement)
                          .replace(QStringLiteral("{serial}"), dialect.serial)
                          .replace(QStringLiteral("{secret}"), secret))) {
                db.rollback();
                return false;
            }
        }
    }
    if (!run(QStringLiteral("UPDATE schema_version SET version = ?"), {latest}).isActive()) {
        db.rollback();
        return false;
    }
    return db.commit() || fail(db.lastError().text());
}

std::optional<int> Store::addPlayer(const QString& name, const QByteArray& hash) {
    QSqlQuery query =
        exec(QStringLiteral(
                 "INSERT INTO players (name, folded, hash, made) VALUES (?, ?, ?, ?) RETURNING id"),
             {name, folded(name), QString::fromLatin1(hash),
              QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
             Twice::Harmful);
    if (!query.next())
        return std::nullopt;
    return query.value(0).toInt();
}

std::optional<PlayerRecord> Store::playerNamed(const QString& name) {
    QSqlQuery query = exec(QStringLiteral("SELECT id, name, hash FROM players WHERE folded = ?"),
                           {folded(name)}, Twice::Harmless);
    if (!query.next())
        return std::nullopt;
    return playerFrom(query);
}

void Store::addSession(const QByteArray& tokenHash, int player, qint64 expires) {
    // Tokens are random: one already there is this one, added by a run whose answer was lost.
    exec(QStringLiteral("INSERT INTO sessions (token_hash, player, expires) VALUES (?, ?, ?) "
                        "ON CONFLICT DO NOTHING"),
         {QString::fromLatin1(tokenHash), player, expires}, Twice::Harmless);
}

std::optional<PlayerRecord> Store::sessionPlayer(const QByteArray& tokenHash, qint64 now) {
    QSqlQuery query = exec(QStringLiteral("SELECT players.id, players.name, players.hash FROM "
                                          "sessions JOIN players ON players.id = sessions.player "
                                          "WHERE sessions.token_hash = ? AND sessions.expires > ?"),
                           {QString::fromLatin1(tokenHash), now}, Twice::Harmless);
    if (!query.next())
        return std::nullopt;
    return playerFrom(query);
}

void Store::removeSession(const QByteArray& tokenHash) {
    exec(QStringLiteral("DELETE FROM sessions WHERE token_hash = ?"),
         {QString::fromLatin1(tokenHash)}, Twice::Harmless);
}

void Store::removeExpiredSessions(qint64 now) {
    exec(QStringLiteral("DELETE FROM sessions WHERE expires <= ?"), {now}, Twice::Harmless);
}

int Store::enterFame(const FameRow& row) {
    QSqlQuery query = exec(QStringLiteral("INSERT INTO fame (player, name, level, ending, "
                                          "continues, cheated, date, seed, day) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING serial"),
                           {row.player, row.name, row.level, row.ending, row.continues,
                            row.cheated ? 1 : 0, row.date, orNull(row.seed), orNull(row.day)},
                           Twice::Harmful);
    if (!query.next())
        return 0;
    return query.value(0).toInt();
}

bool Store::updateFame(const FameRow& row) {
    QSqlQuery query = exec(QStringLiteral("UPDATE fame SET name = ?, level = ?, ending = ?, "
                                          "continues = ?, cheated = ?, date = ?, seed = ?, "
                                          "day = ? WHERE serial = ? AND player = ?"),
                           {row.name, row.level, row.ending, row.continues, row.cheated ? 1 : 0,
                            row.date, orNull(row.seed), orNull(row.day), row.serial, row.player},
                           Twice::Harmless);
    return query.isActive() && query.numRowsAffected() == 1;
}

std::vector<FameRow> Store::bestFame(int count) {
    return fameRows(QStringLiteral("SELECT %1 FROM fame ORDER BY level DESC, date, serial LIMIT ?")
                        .arg(kFameColumns),
                    {count});
}

std::vector<FameRow> Store::dayFame(const QString& day, int count) {
    return fameRows(QStringLiteral("SELECT %1 FROM fame WHERE serial IN (SELECT MIN(serial) "
                                   "FROM fame WHERE day = ? GROUP BY player) "
                                   "ORDER BY level DESC, date, serial LIMIT ?")
                        .arg(kFameColumns),
                    {day, count});
}

std::vector<FameRow> Store::fameRows(const QString& sql, const QVariantList& values) {
    QSqlQuery query = exec(sql, values, Twice::Harmless);
    std::vector<FameRow> rows;
    while (query.next())
        rows.push_back(fameRowFrom(query));
    return rows;
}

Store::Try Store::takeDailyTry(int player, const QString& day) {
    QSqlQuery query = exec(QStringLiteral("INSERT INTO daily_tries (player, day) VALUES (?, ?) "
                                          "ON CONFLICT DO NOTHING RETURNING player"),
                           {player, day}, Twice::Harmful);
    if (!query.isActive())
        return Try::Failed;
    return query.next() ? Try::Taken : Try::Used;
}

bool Store::publishGames(const QString& server, const std::vector<GameRow>& games, qint64 now) {
    // Not run again after a lost connection: the next publishing puts the games in their place.
    QSqlDatabase db = database();
    if (!answers() && !reopen())
        return false;
    if (!db.transaction())
        return fail(db.lastError().text());
    const auto write = [&] {
        // The rows of servers that died go with this server's own.
        if (!run(QStringLiteral("DELETE FROM games_under_way WHERE server = ? OR seen < ?"),
                 {server, now - kGamesListedSeconds})
                 .isActive())
            return false;
        for (const GameRow& game : games) {
            if (!run(QStringLiteral("INSERT INTO games_under_way (server, id, player, level, "
                                    "time_left, watchers, seen, challenge) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     {server, game.id, game.player, orNull(game.level), orNull(game.timeLeft),
                      game.watchers, now, game.challenge ? 1 : 0})
                     .isActive())
                return false;
        }
        return db.commit() || fail(db.lastError().text());
    };
    if (write())
        return true;
    db.rollback();
    return false;
}

std::vector<GameRow> Store::gamesElsewhere(const QString& server, qint64 now) {
    QSqlQuery query = exec(QStringLiteral("SELECT server, id, player, level, time_left, watchers, "
                                          "challenge FROM games_under_way "
                                          "WHERE server <> ? AND seen >= ? ORDER BY server, id"),
                           {server, now - kGamesListedSeconds}, Twice::Harmless);
    std::vector<GameRow> rows;
    while (query.next()) {
        rows.push_back({query.value(0).toString(), query.value(1).toString(),
                        query.value(2).toString(), intOrNothing(query.value(3)),
                        intOrNothing(query.value(4)), query.value(5).toInt(),
                        query.value(6).toInt() != 0});
    }
    return rows;
}
