#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <QVariantList>
#include <cstdint>
#include <optional>
#include <vector>

class QSqlDatabase;
class QSqlQuery;
struct Dialect;

// A player's account as kept.
struct PlayerRecord {
    int id = 0;
    QString name;
    QByteArray hash; // the password's Argon2id hash, as crypto_pwhash_str writes it
};

// One game in the server's hall of fame.
struct FameRow {
    int serial = 0; // the server's number of the game, in the order games entered
    int player = 0;
    QString name; // the name the game was played under
    int level = 0;
    QString ending; // the game's key of how it ended: "ravine", "time", ...
    int continues = 0;
    bool cheated = false;
    QString date;                      // yyyy-MM-dd
    std::optional<std::uint32_t> seed; // the game's seed, when it had one
    QString day; // the day whose challenge the game played (yyyy-MM-dd), or empty
};

// One game under way as a server publishes it for the front pages of the others on its database.
struct GameRow {
    QString server; // the name of the server it is played on
    QString id;
    QString player;
    std::optional<int> level, timeLeft; // unknown until the game has told them
    int watchers = 0;
    bool challenge = false; // the day's challenge
};

// What is wrong with a libpq-style URL of a PostgreSQL database,
// postgresql://USER:PASSWORD@HOST:PORT/NAME (the host may be a Unix socket's folder as
// ?host=/FOLDER), or the empty text when it is one.
QString postgresUrlProblem(const QString& url);

// The server's database: the players, their sessions and the hall of fame, in an SQLite file or
// on a PostgreSQL server that several servers share. Every SQL statement of the server is here,
// the two drivers' differences among them. A connection lost, as when PostgreSQL restarts, is
// opened again at the next statement.
class Store {
  public:
    // A server's games are listed this long after it last published them, so that those of a
    // server that died drop off.
    static constexpr qint64 kGamesListedSeconds = 30;

    Store();
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Opens the database, an SQLite file or a postgresql:// URL, making its tables when missing
    // and upgrading them from an earlier version of the server; false when it cannot (the reason,
    // one line, in lastError()).
    bool open(const QString& location);
    QString lastError() const { return error_; }
    // The 32 random bytes made with the database, shared by every server on it.
    const QByteArray& secret() const { return secret_; }

    // A new player, or nothing when the name is taken (in any case of its letters).
    std::optional<int> addPlayer(const QString& name, const QByteArray& hash);
    std::optional<PlayerRecord> playerNamed(const QString& name);

    // Sessions are kept by the hash of their token only; times are seconds since the epoch.
    void addSession(const QByteArray& tokenHash, int player, qint64 expires);
    std::optional<PlayerRecord> sessionPlayer(const QByteArray& tokenHash, qint64 now);
    void removeSession(const QByteArray& tokenHash);
    void removeExpiredSessions(qint64 now);

    // Enters a new game and gives its serial, 0 when it could not be written.
    int enterFame(const FameRow& row);
    // Updates the game of that serial if it is that player's; false otherwise.
    bool updateFame(const FameRow& row);
    // The best games: the highest level first, ties the earlier date, then the earlier serial.
    std::vector<FameRow> bestFame(int count);
    // The best of that day's challenge games in the same order, each player's first one only.
    std::vector<FameRow> dayFame(const QString& day, int count);

    // A player's one try at a day's challenge: taken now, taken before, or not known.
    enum class Try { Taken, Used, Failed };
    Try takeDailyTry(int player, const QString& day);

    // Puts a server's games under way, seen at `now`, in place of those it published before.
    bool publishGames(const QString& server, const std::vector<GameRow>& games, qint64 now);
    // The games under way that the other servers published within kGamesListedSeconds of `now`.
    std::vector<GameRow> gamesElsewhere(const QString& server, qint64 now);

  private:
    // Whether a statement may run a second time: a read, or a write whose second run changes
    // nothing more, may; a write that adds a row must not.
    enum class Twice { Harmless, Harmful };

    QSqlDatabase database() const;
    bool connect();
    bool upgrade(const Dialect& dialect);
    // The statement run with the values bound to its ?s; it failed when the query is not active.
    QSqlQuery run(const QString& sql, const QVariantList& values);
    // run(), once more on a connection opened again when the first run found it lost and running
    // the statement twice is harmless.
    QSqlQuery exec(const QString& sql, const QVariantList& values, Twice twice);
    // The hall of fame's rows a SELECT of every column gives.
    std::vector<FameRow> fameRows(const QString& sql, const QVariantList& values);
    // Whether the connection is open and answers.
    bool answers() const;
    // Opens the connection again after it was lost, as when the database restarted.
    bool reopen();
    bool fail(const QString& error);

    QString connection_;
    QString error_;
    QByteArray secret_;
    // After a connection that could not be opened again, when to try next.
    static constexpr int kFirstWaitMs = 1000, kLongestWaitMs = 30'000;
    QDeadlineTimer nextTry_;
    int waitMs_ = 0;
};
