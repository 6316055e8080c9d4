// The database as several servers share it on PostgreSQL (two stores on one database, the cluster
// started by two_servers_test.py, which names it in VEXMOOR_TEST_POSTGRES) or on one SQLite file,
// the URLs that name one, and the schema's version.
#include "server/store.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Two servers' stores on one database: one's games under way are listed by the other until it
// replaces them, or stops publishing them for kGamesListedSeconds.
void checkGamesUnderWay(Store& one, Store& two) {
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const auto listed = [&](Store& store, const char* server, qint64 when) {
        QStringList rows;
        for (const GameRow& game : store.gamesElsewhere(server, when)) {
            rows << QStringLiteral("%1 %2 %3 %4 %5 %6")
                        .arg(game.server, game.id, game.player,
                             game.level ? QString::number(*game.level) : "-",
                             game.timeLeft ? QString::number(*game.timeLeft) : "-")
                        .arg(game.watchers);
        }
        return rows.join(", ").toStdString();
    };
    ASSERT_TRUE(one.publishGames(
        "north", {{{}, "g1", "Alice", 3, 140, 1}, {{}, "g2", "Bob", {}, {}, 0}}, now));
    ASSERT_TRUE(two.publishGames("south", {{{}, "g1", "Carol", 1, 200, 0}}, now));
    EXPECT_EQ(listed(two, "south", now), "north g1 Alice 3 140 1, north g2 Bob - - 0");
    EXPECT_EQ(listed(one, "north", now + Store::kGamesListedSeconds), "south g1 Carol 1 200 0");
    EXPECT_EQ(listed(one, "north", now + Store::kGamesListedSeconds + 1), "");
    ASSERT_TRUE(one.publishGames("north", {{{}, "g2", "Bob", 2, 90, 2}}, now + 5));
    EXPECT_EQ(listed(two, "south", now + 5), "north g2 Bob 2 90 2");
    ASSERT_TRUE(one.publishGames("north", {}, now + 10));
    ASSERT_TRUE(two.publishGames("south", {}, now + 10));
    EXPECT_EQ(listed(two, "south", now + 10), "");
}

TEST(PostgresUrl, TakesLibpqStyleUrlsOnly) {
    const struct {
        const char* url;
        bool good;
    } rows[] = {
        {"postgresql://vexmoor:secret@db.example:5433/vexmoor", true},
        {"postgres://vexmoor@localhost/vexmoor?sslmode=require&connect_timeout=3", true},
        {"postgresql:///vexmoor?host=/run/postgresql", true},
        {"postgresql://db.example", true},
        {"mysql://vexmoor@localhost/vexmoor", false},
        {"/var/lib/vexmoor/vexmoor.db", false},
        {"postgresql://localhost:port/vexmoor", false},
        {"postgresql://localhost/vexmoor/more", false},
        {"postgresql://localhost/vexmoor?options=-c%20x", false},
        {"postgresql://localhost/vexmoor?sslmode=require%20host=evil", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(postgresUrlProblem(row.url).isEmpty(), row.good) << row.url;
}

TEST(SchemaVersion, ALaterServersDatabaseIsLeftAlone) {
    QTemporaryDir dir;
    const QString file = dir.filePath("vexmoor.db");
    {
        Store store;
        ASSERT_TRUE(store.open(file));
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "later");
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(QSqlQuery(db).exec("UPDATE schema_version SET version = 99"));
    }
    QSqlDatabase::removeDatabase("later");
    Store store;
    EXPECT_FALSE(store.open(file));
    EXPECT_EQ(store.lastError(), "the database is of a later version of the server");
}

TEST(SchemaVersion, AnEarlierServersDatabaseIsUpgraded) {
    QTemporaryDir dir;
    const QString file = dir.filePath("vexmoor.db");
    {
        Store store;
        ASSERT_TRUE(store.open(file));
        ASSERT_TRUE(store.addPlayer("Alice", "hash"));
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "earlier");
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(QSqlQuery(db).exec("DROP TABLE games_under_way"));
        ASSERT_TRUE(QSqlQuery(db).exec("UPDATE schema_version SET version = 1"));
    }
    QSqlDatabase::removeDatabase("earlier");
    Store one, two;
    ASSERT_TRUE(one.open(file)) << one.lastError().toStdString();
    ASSERT_TRUE(two.open(file));
    EXPECT_TRUE(two.playerNamed("alice"));
    checkGamesUnderWay(one, two);
}

class SharedStore : public testing::Test {
  protected:
    void SetUp() override {
        const QString url = qEnvironmentVariable("VEXMOOR_TEST_POSTGRES");
        if (url.isEmpty())
            GTEST_SKIP() << "no PostgreSQL cluster; two_servers_test.py starts one";
        ASSERT_TRUE(first.open(url)) << first.lastError().toStdString();
        ASSERT_TRUE(second.open(url)) << second.lastError().toStdString();
    }

    Store first, second;
};

TEST_F(SharedStore, PlayersAndSessionsAreEveryServers) {
    const std::optional<int> alice = first.addPlayer("Alice", "hash of Alice");
    ASSERT_TRUE(alice);
    EXPECT_FALSE(second.addPlayer("ALICE", "another hash"));
    const std::optional<PlayerRecord> found = second.playerNamed("alice");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->id, *alice);
    EXPECT_EQ(found->name, "Alice");
    EXPECT_EQ(found->hash, "hash of Alice");
    EXPECT_GT(second.addPlayer("Bob", "hash of Bob").value_or(0), *alice);

    const qint64 later = 4'000'000'000; // past 2038, beyond 32 bits
    second.addSession("token", *alice, later);
    EXPECT_EQ(first.sessionPlayer("token", later - 1).value_or(PlayerRecord{}).name, "Alice");
    EXPECT_FALSE(first.sessionPlayer("token", later));
    first.removeSession("token");
    EXPECT_FALSE(second.sessionPlayer("token", later - 1));
}

TEST_F(SharedStore, OneHallOfFame) {
    const int alice = first.addPlayer("Carol", "hash").value_or(0);
    const int serial = first.enterFame({0, alice, "Carol", 3, "ravine", 0, false, "2026-12-08"});
    const int next = second.enterFame({0, alice, "Carol", 5, "time", 1, true, "2026-12-09"});
    ASSERT_GT(serial, 0);
    EXPECT_GT(next, serial);
    EXPECT_TRUE(second.updateFame({serial, alice, "Carol", 7, "won", 2, false, "2026-12-10"}));
    EXPECT_FALSE(second.updateFame({serial, alice + 1, "Dan", 9, "won", 0, false, "2026-12-10"}));

    const std::vector<FameRow> best = first.bestFame(10);
    ASSERT_EQ(best.size(), 2u);
    EXPECT_EQ(best[0].serial, serial);
    EXPECT_EQ(best[0].level, 7);
    EXPECT_EQ(best[0].ending, "won");
    EXPECT_EQ(best[1].serial, next);
    EXPECT_TRUE(best[1].cheated);
    EXPECT_EQ(best[1].continues, 1);
}

TEST_F(SharedStore, GamesUnderWayOfEveryServer) {
    checkGamesUnderWay(first, second);
}

} // namespace
