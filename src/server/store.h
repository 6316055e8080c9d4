#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include <vector>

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
    QString date; // yyyy-MM-dd
};

// What is wrong with a libpq-style URL of a PostgreSQL database,
// postgresql://USER:PASSWORD@HOST:PORT/NAME (the host may be a Unix socket's folder as
// ?host=/FOLDER), or the empty text when it is one.
QString postgresUrlProblem(const QString& url);

// The server's database: the players, their sessions and the hall of fame, in an SQLite file or
// on a PostgreSQL server that several servers share. Every SQL statement of the server is here,
// the two drivers' differences among them.
class Store {
  public:
    Store();
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Opens the database, an SQLite file or a postgresql:// URL, making its tables when missing
    // and upgrading them from an earlier version of the server; false when it cannot (the reason,
    // one line, in lastError()).
    bool open(const QString& location);
    QString lastError() const { return error_; }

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

  private:
    bool upgrade(const Dialect& dialect);
    bool run(QSqlQuery& query);
    bool fail(const QString& error);

    QString connection_;
    QString error_;
};
